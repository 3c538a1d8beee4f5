// Hosts a scan in a terminal: log lines on stdout, progress and errors on stderr.
#pragma once

#include "cli_options.h"
#include "scan/scan_host.h"
#include "scan/scan_input.h"
#include "scan/scan_outcome.h"

#include <chrono>
#include <csignal>
#include <cstdio>

namespace tarnwick {

class TerminalHost : public ScanHost {
  public:
    // interrupted is set from a signal handler: Ctrl-C acts as the Stop button. Log lines are
    // written to the descriptor logFd, whole, however often a signal interrupts the write.
    TerminalHost(const CliOptions& options, const CliInput& input,
                 const volatile std::sig_atomic_t& interrupted, int logFd, std::FILE* errors,
                 bool showProgress);

    std::string outputBase() override { return input_.outputBase; }
    bool singleOutput() override;
    bool autoEnding() override { return options_.autoEnding; }

    void setProgressMaximum(std::int64_t maximum) override;
    // Throws FileError when the line cannot be written: the log is part of the result.
    void appendLog(const std::string& line) override;
    // Draws the bar, and turns Ctrl-C into a stop.
    RunState checkIn(const ScanProgress& progress) override;
    // Never paused: there is no Pause in a terminal.
    RunState waitWhilePaused() override { return noticeInterrupt(); }

    // After the scan: the progress bar goes, a failure is told on the error stream.
    void scanEnded(const ScanOutcome& outcome);

  private:
    RunState noticeInterrupt();
    void drawProgress();
    void clearProgress();

    using Clock = std::chrono::steady_clock;
    const CliOptions& options_;
    const CliInput& input_;
    const volatile std::sig_atomic_t& interrupted_;
    int logFd_;
    std::FILE* errors_;
    bool showProgress_;
    RunState state_ = rsRun;
    std::int64_t maximum_ = 0;
    ScanProgress progress_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastDrawn_{};
    bool progressShown_ = false;
};

} // namespace tarnwick
