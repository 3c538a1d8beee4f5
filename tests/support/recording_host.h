// A host that records what the scan tells it and plays the user's clicks from a script.
#pragma once

#include "extraction_host.h"
#include "file_error.h"
#include "log_lines.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::testing {

class RecordingHost : public ExtractionHost {
  public:
    std::string input;
    std::string base;
    std::string method = "2352B/Sector";
    bool single = false;
    bool autoEnd = false;
    RunState state = rsRun;

    // Called at every event processing with its 1-based number: the place to click Stop/Pause.
    std::function<void(RecordingHost&, int check)> onCheck;
    // Called at every wait while paused, with its 1-based number.
    std::function<void(RecordingHost&, int wait)> onWait;

    std::vector<std::string> log;
    std::int64_t progressMaximum = -1;
    std::int64_t progressPosition = -1;
    int checks = 0;
    int waits = 0;
    bool stopSeen = false;
    std::optional<FileError> failure;
    int failures = 0;

    std::string inputPath() override { return input; }
    std::string methodLabel() override { return method; }
    std::string outputBase() override { return base; }
    bool singleOutput() override { return single; }
    bool autoEnding() override { return autoEnd; }
    RunState runState() override { return state; }
    void setProgressMaximum(std::int64_t m) override { progressMaximum = m; }
    void setProgressPosition(std::int64_t p) override { progressPosition = p; }
    void appendLog(const std::string& line) override { log.push_back(line); }
    void processEvents() override {
        if (onCheck)
            onCheck(*this, ++checks);
        else
            ++checks;
    }
    void waitForEvent() override {
        ++waits;
        if (onWait)
            onWait(*this, waits);
    }
    void stopNoticed() override { stopSeen = true; }
    void reportFailure(const FileError& error) override {
        failure = error;
        ++failures;
    }

    // What the Stop button does.
    void clickStop() {
        state = rsStop;
        progressPosition = 0;
        log.push_back(kBreakLine);
    }
};

} // namespace tarnwick::testing
