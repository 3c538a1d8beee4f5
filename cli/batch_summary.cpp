// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The files as the scan's account lists them: runs that share an output (a .DAT's runs, a name
// met twice) count as one file, and a file a stop or failure cut short counts too.
#include "batch_summary.h"

#include "scan/log_lines.h"

#include <array>
#include <cstdio>

namespace tarnwick {

namespace {
std::string counted(std::int64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}
} // namespace

std::string sizeText(std::int64_t bytes) {
    if (bytes < 1000)
        return counted(bytes, "byte", "bytes");
    constexpr std::array<const char*, 4> kUnits{"kB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1000;
    std::size_t unit = 0;
    // 999.95 kB would show as "1000.0 kB": it is 1.0 MB.
    for (; value >= 999.95 && unit + 1 < kUnits.size(); ++unit)
        value /= 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    return text;
}

std::string batchSummaryLine(const std::string& input, const ScanOutcome& outcome) {
    std::int64_t bytes = 0;
    for (const OutputFile& file : outcome.files)
        bytes += file.size;
    return "tarnwick-cli: " + printablePath(input) + ": " +
           counted(static_cast<std::int64_t>(outcome.files.size()), "file", "files") + ", " +
           sizeText(bytes) + ", " +
           counted(outcome.damagedSectors(), "damaged sector", "damaged sectors");
}

std::string listingSummaryLine(const std::string& input, const DiscContents& contents) {
    std::int64_t bytes = 0;
    for (const ContentsFile& file : contents.files)
        bytes += file.size();
    return "tarnwick-cli: " + printablePath(input) + ": " +
           counted(static_cast<std::int64_t>(contents.files.size()), "file", "files") +
           " listed, " + sizeText(bytes) + ", none written";
}

} // namespace tarnwick
