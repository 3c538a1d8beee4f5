// printf-style widths, with 64-bit offsets so images past 2 GiB print right.
#include "log_lines.h"

#include <cinttypes>
#include <cstdio>

namespace tarnwick {

namespace {
// snprintf cuts its output to 63 characters plus the terminator; each pattern below stays well
// under that, even with a 19-digit offset.
template <typename... Args> std::string format(const char* pattern, Args... args) {
    char line[64];
    std::snprintf(line, sizeof line, pattern, args...);
    return line;
}
} // namespace

std::string setupLine(const std::string& inputPath, const std::string& methodLabel) {
    return "Processing " + inputPath + " using " + methodLabel;
}

std::string trackLine(unsigned track) {
    return format("--- Track %2u ---", track);
}

std::string beginLine(std::int64_t offset) {
    // PRId64 keeps the conversion matched to int64_t; an offset of 2048 is padded to nine columns,
    // giving "     2048".
    return format("> MPEG data Begin at %9" PRId64 " Bytes", offset);
}

std::string endLine(std::int64_t offset) {
    return format("> MPEG data End at %13" PRId64 " Bytes", offset);
}

} // namespace tarnwick
