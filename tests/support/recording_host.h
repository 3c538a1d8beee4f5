// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A host that records what the scan tells it and plays the user's clicks from a script.
#pragma once

#include "scan/log_lines.h"
#include "scan/scan_input.h"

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

    // Answers whether an existing file may be replaced; unset, every file may.
    std::function<bool(const std::string& path)> replaceAnswer;
    std::vector<std::string> replaceAsked;

    std::vector<std::string> log;
    std::int64_t progressMaximum = -1;
    std::int64_t progressPosition = -1;
    int checks = 0;
    int waits = 0;
    ScanOutcome outcome;

    // Scans `input` as the Start button would, keeping what the scan returned.
    void scan(const SectorLayout& layout, const ScanOptions& options = {}) {
        outcome = scanInput({.input = input,
                             .sectorSize = layout.sectorSize == kLayout2352.sectorSize
                                               ? SectorSize::raw2352
                                               : SectorSize::plain2336,
                             .options = options},
                            *this);
    }

    std::string outputBase() override { return base; }
    bool singleOutput() override { return single; }
    bool autoEnding() override { return autoEnd; }
    void setProgressMaximum(std::int64_t m) override { progressMaximum = m; }
    void appendLog(const std::string& line) override { log.push_back(line); }
    RunState checkIn(const ScanProgress& progress) override {
        progressPosition = progress.position;
        if (onCheck)
            onCheck(*this, ++checks);
        else
            ++checks;
        return state;
    }
    RunState waitWhilePaused() override {
        ++waits;
        if (onWait)
            onWait(*this, waits);
        return state;
    }

    bool mayReplace(const std::string& path) override {
        replaceAsked.push_back(path);
        return !replaceAnswer || replaceAnswer(path);
    }

    // What the Stop button does.
    void clickStop() {
        state = rsStop;
        progressPosition = 0;
        log.push_back(kBreakLine);
    }
};

} // namespace tarnwick::testing
