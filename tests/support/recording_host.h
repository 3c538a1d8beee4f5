// A host that records what the scan tells it and plays the user's clicks from a script.
#pragma once

#include "scan/log_lines.h"
#include "scan/target_scan.h"

#include <functional>
#include <string>
#include <vector>

namespace tarnwick::testing {

class RecordingHost : public ScanHost {
  public:
    std::string input;
    std::string base;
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
    ScanOutcome outcome;

    // Scans `input` as the Start button would, keeping what the scan returned.
    void scan(const SectorLayout& layout, const ScanOptions& options = {}) {
        outcome = extract(layout, input, *this, options);
    }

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

    // What the Stop button does.
    void clickStop() {
        state = rsStop;
        progressPosition = 0;
        log.push_back(kBreakLine);
    }
};

} // namespace tarnwick::testing
