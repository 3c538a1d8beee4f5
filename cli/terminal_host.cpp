// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's side of a scan.
#include "terminal_host.h"

#include "scan/log_lines.h"
#include "scan/output_names.h"
#include "scan/progress_rate.h"

#include <algorithm>

namespace tarnwick {

namespace {
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 16;
// The line never reaches the last column of an 80-column terminal: one that fills it wraps,
// and every redraw and the clearing after it would leave a blank line behind.
constexpr std::size_t kLineWidth = 79;
// What a failed log write names as its file.
constexpr const char* kLogName = "standard output";
} // namespace

TerminalHost::TerminalHost(const CliInput& input, const BatchOutputs& batch,
                           const volatile std::sig_atomic_t& interrupted, const NativeFile& log,
                           std::FILE* errors, bool showProgress)
    : input_(input), batch_(batch), interrupted_(interrupted), log_(log), errors_(errors),
      showProgress_(showProgress) {}

// Each data file of a sheet is read from its start: speed and time left are its own.
void TerminalHost::setProgressMaximum(std::int64_t maximum) {
    maximum_ = maximum;
    started_ = Clock::now();
}

RunState TerminalHost::checkIn(const ScanProgress& progress) {
    progress_ = progress;
    if (showProgress_)
        drawProgress();
    return noticeInterrupt();
}

void TerminalHost::appendLog(const std::string& line) {
    clearProgress();
    // Ctrl-C while the reader of our output is slow: the line still goes out.
    if (const std::error_code error = log_.writeAll(line + '\n'))
        throw FileError(kLogName, error);
}

ReplaceAnswer TerminalHost::mayReplace(const std::string& path) {
    const std::optional<std::string> writer = batch_.writerOf(path);
    if (!writer)
        return ReplaceAnswer::replace;
    keptFrom_ = *writer;
    return ReplaceAnswer::keep;
}

RunState TerminalHost::noticeInterrupt() {
    if (interrupted_)
        state_ = rsStop;
    return state_;
}

void TerminalHost::scanEnded(const ScanOutcome& outcome) {
    clearProgress();
    if (outcome.failure)
        tellFailure(*outcome.failure);
    if (outcome.keptFile)
        std::fprintf(errors_, "tarnwick-cli: %s: not replacing %s, written from %s in this batch\n",
                     printablePath(input_.path).c_str(), printablePath(*outcome.keptFile).c_str(),
                     printablePath(keptFrom_).c_str());
}

void TerminalHost::tellFailure(const FileError& failure) {
    std::fprintf(errors_, "tarnwick-cli: %s: %s\n", kFileErrorMessage,
                 printablePath(failure.what()).c_str());
}

void TerminalHost::drawProgress() {
    const Clock::time_point now = Clock::now();
    if (now - lastDrawn_ < kRedrawInterval)
        return;
    lastDrawn_ = now;
    const double fraction =
        maximum_ > 0 ? static_cast<double>(progress_.position) / static_cast<double>(maximum_)
                     : 1.0;
    const int filled = static_cast<int>(fraction * kBarWidth);
    char head[64];
    std::snprintf(head, sizeof head, "[%-*s] %3d%%", kBarWidth,
                  std::string(static_cast<std::size_t>(filled), '#').c_str(),
                  static_cast<int>(fraction * 100));
    std::string line = head;
    if (const auto rate = progressRate(0, progress_.position, maximum_, now - started_)) {
        char speed[64];
        std::snprintf(speed, sizeof speed, "  %.1f MB/s  %s left", rate->megabytesPerSecond,
                      durationText(rate->secondsLeft).c_str());
        line += speed;
    }
    if (progress_.fromDrive)
        line += "  " + std::to_string(progress_.recoveredSectors) + " recovered, " +
                std::to_string(progress_.damagedSectors) + " damaged";
    line.resize(std::min(line.size(), kLineWidth));
    // Spaces over what a longer line before left standing.
    const std::size_t cover = shownWidth_ > line.size() ? shownWidth_ - line.size() : 0;
    std::fprintf(errors_, "\r%s%*s", line.c_str(), static_cast<int>(cover), "");
    std::fflush(errors_);
    shownWidth_ = line.size();
}

void TerminalHost::clearProgress() {
    if (shownWidth_ == 0)
        return;
    std::fprintf(errors_, "\r%*s\r", static_cast<int>(shownWidth_), "");
    shownWidth_ = 0;
}

} // namespace tarnwick
