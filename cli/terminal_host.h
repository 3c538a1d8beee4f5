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

class TerminalHost : public ScanHost, public DriveWatcher {
  public:
    // interrupted is set from a signal handler: Ctrl-C acts as the Stop button. Log lines are
    // written to the descriptor logFd, whole, however often a signal interrupts the write.
    TerminalHost(const CliOptions& options, const CliInput& input,
                 const volatile std::sig_atomic_t& interrupted, int logFd, std::FILE* errors,
                 bool showProgress);

    std::string outputBase() override { return input_.outputBase; }
    bool singleOutput() override;
    bool autoEnding() override { return options_.autoEnding; }
    RunState runState() override { return state_; }

    void setProgressMaximum(std::int64_t maximum) override;
    void setProgressPosition(std::int64_t position) override;
    // Throws FileError when the line cannot be written: the log is part of the result.
    void appendLog(const std::string& line) override;
    void processEvents() override;
    void waitForEvent() override { processEvents(); }
    void readingDrive(const DriveSource* drive) override { drive_ = drive; }

    // After the scan: the progress bar goes, a failure is told on the error stream.
    void scanEnded(const ScanOutcome& outcome);

  private:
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
    const DriveSource* drive_ = nullptr;
    std::int64_t maximum_ = 0;
    std::int64_t position_ = 0;
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastDrawn_{};
    bool progressShown_ = false;
};

} // namespace tarnwick
