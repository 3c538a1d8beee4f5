// The terminal's side of a scan.
#include "terminal_host.h"

#include "file_error.h"
#include "log_lines.h"
#include "path_rules.h"
#include "sector_layout.h"

namespace tarnwick {

namespace {
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 40;
} // namespace

TerminalHost::TerminalHost(const CliOptions& options, const volatile std::sig_atomic_t& interrupted,
                           std::FILE* log, std::FILE* errors, bool showProgress)
    : options_(options), interrupted_(interrupted), log_(log), errors_(errors),
      showProgress_(showProgress) {}

bool TerminalHost::singleOutput() {
    return namesDatFile(options_.input);
}

void TerminalHost::setProgressMaximum(std::int64_t maximum) {
    maximum_ = maximum;
}

void TerminalHost::setProgressPosition(std::int64_t position) {
    position_ = position;
    if (showProgress_)
        drawProgress();
}

void TerminalHost::appendLog(const std::string& line) {
    clearProgress();
    std::fputs(line.c_str(), log_);
    std::fputc('\n', log_);
    std::fflush(log_);
}

void TerminalHost::processEvents() {
    if (interrupted_ && state_ != rsStop) {
        state_ = rsStop;
        appendLog(kBreakLine);
    }
}

void TerminalHost::scanEnded(const ScanOutcome& outcome) {
    clearProgress();
    if (outcome.failure)
        std::fprintf(errors_, "%s: %s\n", kFileErrorMessage, outcome.failure->what());
}

void TerminalHost::drawProgress() {
    const Clock::time_point now = Clock::now();
    if (now - lastDrawn_ < kRedrawInterval)
        return;
    lastDrawn_ = now;
    const double fraction =
        maximum_ > 0 ? static_cast<double>(position_) / static_cast<double>(maximum_) : 1.0;
    const double seconds = std::chrono::duration<double>(now - started_).count();
    const double megabytesPerSecond =
        seconds > 0 ? static_cast<double>(position_) / 1e6 / seconds : 0.0;
    const int filled = static_cast<int>(fraction * kBarWidth);
    std::fprintf(errors_, "\r[%-*s] %3d%%  %7.1f MB/s", kBarWidth,
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 static_cast<int>(fraction * 100), megabytesPerSecond);
    std::fflush(errors_);
    progressShown_ = true;
}

void TerminalHost::clearProgress() {
    if (!progressShown_)
        return;
    std::fprintf(errors_, "\r%*s\r", kBarWidth + 20, "");
    progressShown_ = false;
}

} // namespace tarnwick
