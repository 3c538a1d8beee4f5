// tarnwick-cli: the scan without a window, for batches and machines without a display.
#include "cli_options.h"
#include "extraction.h"
#include "sector_layout.h"
#include "terminal_host.h"
#include "version.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int) {
    interrupted = 1;
}

void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

enum ExitCode { kFinished = 0, kFileFailed = 1, kUsageError = 2, kInterrupted = 130 };

} // namespace

int main(int argc, char** argv) {
    using namespace tarnwick;
    const ParsedCli parsed = parseCli(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "tarnwick-cli: %s\n%s", parsed.error.c_str(), kUsage);
        return kUsageError;
    }
    const CliOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(kUsage, stdout);
        return kFinished;
    }
    if (options.version) {
        std::printf("tarnwick-cli %s\n", kVersion);
        return kFinished;
    }
    catchInterrupts();
    TerminalHost host(options, interrupted, stdout, stderr, isatty(STDERR_FILENO) != 0);
    const ScanOutcome outcome = extract(layoutForMethod(options.methodIndex), options.input, host);
    host.scanEnded(outcome);
    if (outcome.failed())
        return kFileFailed;
    if (outcome.stopped())
        return kInterrupted;
    return kFinished;
}
