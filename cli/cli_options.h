// The command line's words: which image, which layout, where the runs go.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

struct CliOptions {
    bool help = false;
    bool version = false;
    int methodIndex = 0; // 0: 2352-byte sectors, 1: 2336-byte sectors
    bool autoEnding = false;
    std::string input;
    std::string outputBase; // defaults to the input without its extension
};

inline constexpr const char* kUsage =
    "Usage: tarnwick-cli [--method=2352|2336] [--auto-ending] INPUT [OUTPUT_BASE]\n"
    "Extracts the MPEG runs of a Video CD image (.bin, .nrg, .cdi or .DAT) into .mpg files.\n"
    "\n"
    "  --method=2352|2336  sector size of the image (default 2352)\n"
    "  --auto-ending       also end a run where the sectors' track number changes\n"
    "  --help              show this help\n"
    "  --version           show the version\n"
    "\n"
    "Each run goes to OUTPUT_BASE-TRACK.mpg, or OUTPUT_BASE.mpg for a .DAT input.\n"
    "OUTPUT_BASE defaults to INPUT without its extension.\n"
    "Exit status: 0 finished, 1 a file operation failed, 2 usage error, 130 interrupted.\n";

// Parses argv after the program name; the error text when the words make no sense.
struct ParsedCli {
    std::optional<CliOptions> options;
    std::string error;
};
ParsedCli parseCli(const std::vector<std::string>& args);

} // namespace tarnwick
