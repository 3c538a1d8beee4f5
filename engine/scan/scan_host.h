// What a scan needs from the program that hosts it: the window or the terminal.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

// The run state that Start, Stop and Pause set and the scan reads after every sector.
enum RunState : std::int32_t { rsRun = 0, rsStop = 1, rsPause = 2 };

// The live settings are read at the moments given, so a change made during a scan counts from
// the next run on.
class ScanHost {
  public:
    virtual ~ScanHost() = default;

    // Read each time a run's output is created.
    virtual std::string outputBase() = 0;
    virtual bool singleOutput() = 0;
    // Read each time a run's copying begins.
    virtual bool autoEnding() = 0;
    // Read after every sector.
    virtual RunState runState() = 0;

    virtual void setProgressMaximum(std::int64_t maximum) = 0;
    virtual void setProgressPosition(std::int64_t position) = 0;
    virtual void appendLog(const std::string& line) = 0;

    // Handle whatever events are pending and return at once.
    virtual void processEvents() = 0;
    // Wait for the next event and handle it; used while paused.
    virtual void waitForEvent() = 0;
};

} // namespace tarnwick
