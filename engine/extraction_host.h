// What a scan needs from the program that hosts it: the window or the terminal.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

class FileError;

// The run state that Start, Stop and Pause set and the scan reads after every sector.
enum RunState : std::int32_t { rsRun = 0, rsStop = 1, rsPause = 2 };

class ExtractionHost {
  public:
    virtual ~ExtractionHost() = default;

    // Read once, when the scan sets up.
    virtual std::string inputPath() = 0;
    virtual std::string methodLabel() = 0;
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
    // The scan saw the stop and has closed its files.
    virtual void stopNoticed() = 0;
    // A file operation failed; the scan has ended and logs nothing more.
    virtual void reportFailure(const FileError& error) = 0;
};

} // namespace tarnwick
