// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Hosts a scan in a terminal: log lines on stdout, progress and errors on stderr.
#pragma once

#include "base/native_file.h"
#include "batch_outputs.h"
#include "cli_options.h"
#include "scan/scan_host.h"
#include "scan/scan_input.h"
#include "scan/scan_outcome.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

namespace tarnwick {

class TerminalHost : public ScanHost {
  public:
    // interrupted is set from a signal handler: Ctrl-C acts as the Stop button. Log lines are
    // written to log, whole, however often a signal interrupts the write; log must outlive
    // this.
    // batch knows the files earlier inputs wrote: this input never replaces one of them.
    TerminalHost(const CliInput& input, const BatchOutputs& batch,
                 const volatile std::sig_atomic_t& interrupted, const NativeFile& log,
                 std::FILE* errors, bool showProgress);

    void setProgressMaximum(std::int64_t maximum) override;
    // Throws FileError when the line cannot be written: the log is part of the result.
    void appendLog(const std::string& line) override;
    // Draws the bar, and turns Ctrl-C into a stop.
    RunState checkIn(const ScanProgress& progress) override;
    // Never paused: there is no Pause in a terminal.
    RunState waitWhilePaused() override { return noticeInterrupt(); }
    // Files that existed before the batch are replaced, as scripts expect; a file another input
    // of this batch wrote is not.
    ReplaceAnswer mayReplace(const std::string& path) override;

    // After the scan: the progress bar goes, a failure or a file kept is told on the error
    // stream.
    void scanEnded(const ScanOutcome& outcome);
    // Tells a failure that is no scan's, such as a report that could not be written.
    void tellFailure(const FileError& failure);

  private:
    RunState noticeInterrupt();
    void drawProgress();
    void clearProgress();

    using Clock = std::chrono::steady_clock;
    const CliInput& input_;
    const BatchOutputs& batch_;
    std::string keptFrom_; // the earlier input whose file this one would have replaced
    const volatile std::sig_atomic_t& interrupted_;
    const NativeFile& log_;
    std::FILE* errors_;
    bool showProgress_;
    RunState state_ = rsRun;
    std::int64_t maximum_ = 0;
    ScanProgress progress_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastDrawn_{};
    std::size_t shownWidth_ = 0; // columns of the progress line on the terminal; 0: none
};

} // namespace tarnwick
