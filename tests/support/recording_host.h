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
    bool autoEnd = false;
    RunState state = rsRun;

    // Called at every event processing with its 1-based number: the place to click Stop/Pause.
    std::function<void(RecordingHost&, int check)> onCheck;
    // Called at every wait while paused, with its 1-based number.
    std::function<void(RecordingHost&, int wait)> onWait;

    // Answers whether an existing file may be replaced; unset, every file may.
    std::function<ReplaceAnswer(const std::string& path)> replaceAnswer;
    std::vector<std::string> replaceAsked;

    std::vector<std::string> log;
    std::int64_t progressMaximum = -1;
    std::int64_t progressPosition = -1;
    int checks = 0;
    int waits = 0;
    ScanOutcome outcome;

    // The settings the Start button would hand in: this host's base and Auto Ending, the
    // layout given, and `from` for the rest.
    ScanSettings settings(const SectorLayout& layout, ScanSettings from = {}) const {
        from.sectorSize = &layout == &kLayout2352 ? SectorSize::raw2352 : SectorSize::plain2336;
        from.autoEnding = autoEnd;
        from.outputBase = base;
        return from;
    }

    // Scans `input` as the Start button would, keeping what the scan returned.
    void scan(const SectorLayout& layout, const ScanSettings& from = {}) {
        outcome = scanInput({.input = input, .settings = settings(layout, from)}, *this);
    }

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

    ReplaceAnswer mayReplace(const std::string& path) override {
        replaceAsked.push_back(path);
        return replaceAnswer ? replaceAnswer(path) : ReplaceAnswer::replace;
    }

    // What the Stop button does; the scan logs its "Break".
    void clickStop() {
        state = rsStop;
        progressPosition = 0;
    }
};

} // namespace tarnwick::testing
