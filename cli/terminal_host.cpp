// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's side of a scan.
#include "terminal_host.h"

#include "scan/log_lines.h"

#include <cerrno>
#include <string_view>
#include <unistd.h>

namespace tarnwick {

namespace {
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 40;
// What a failed log write names as its file.
constexpr const char* kLogName = "standard output";
} // namespace

TerminalHost::TerminalHost(const CliInput& input, const BatchOutputs& batch,
                           const volatile std::sig_atomic_t& interrupted, int logFd,
                           std::FILE* errors, bool showProgress)
    : input_(input), batch_(batch), interrupted_(interrupted), logFd_(logFd), errors_(errors),
      showProgress_(showProgress) {}

void TerminalHost::setProgressMaximum(std::int64_t maximum) {
    maximum_ = maximum;
}

RunState TerminalHost::checkIn(const ScanProgress& progress) {
    progress_ = progress;
    if (showProgress_)
        drawProgress();
    return noticeInterrupt();
}

void TerminalHost::appendLog(const std::string& line) {
    clearProgress();
    const std::string whole = line + '\n';
    std::string_view rest = whole;
    while (!rest.empty()) {
        const ssize_t n = ::write(logFd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue; // Ctrl-C while the reader of our output is slow: the line still goes out
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            throw FileError::fromErrno(kLogName);
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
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
    const double seconds = std::chrono::duration<double>(now - started_).count();
    const double megabytesPerSecond =
        seconds > 0 ? static_cast<double>(progress_.position) / 1e6 / seconds : 0.0;
    const int filled = static_cast<int>(fraction * kBarWidth);
    std::fprintf(errors_, "\r[%-*s] %3d%%  %7.1f MB/s", kBarWidth,
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 static_cast<int>(fraction * 100), megabytesPerSecond);
    if (progress_.fromDrive)
        std::fprintf(errors_, "  %lld recovered, %lld damaged",
                     static_cast<long long>(progress_.recoveredSectors),
                     static_cast<long long>(progress_.damagedSectors));
    std::fflush(errors_);
    progressShown_ = true;
}

void TerminalHost::clearProgress() {
    if (!progressShown_)
        return;
    std::fprintf(errors_, "\r%*s\r", kBarWidth + 60, "");
    progressShown_ = false;
}

} // namespace tarnwick
