// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// printf-style widths, with 64-bit offsets so images past 2 GiB print right.
#include "scan/log_lines.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace tarnwick {

namespace {
template <typename... Args> std::string format(const char* pattern, Args... args) {
    char line[64];
    std::snprintf(line, sizeof line, pattern, args...);
    return line;
}
} // namespace

std::string printablePath(const std::string& path) {
    std::string shown;
    shown.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            shown += format("\\x%02X", byte);
        else
            shown += c;
    }
    return shown;
}

std::string setupLine(const std::string& inputPath, const std::string& methodLabel) {
    return "Processing " + printablePath(inputPath) + " using " + methodLabel;
}

std::string trackLine(unsigned track) {
    return format("--- Track %2u ---", track);
}

std::string itemLine(unsigned item) {
    return format("--- Item %2u ---", item);
}

std::string beginLine(std::int64_t offset) {
    return format("> MPEG data Begin at %9" PRId64 " Bytes", offset);
}

std::string endLine(std::int64_t offset) {
    return format("> MPEG data End at %13" PRId64 " Bytes", offset);
}

// The reason quotes names from sheets and files: escaped like any path.
std::string nothingFoundLine(const std::string& reason) {
    return "> No MPEG data found: " + printablePath(reason);
}

std::string driveLine(std::int64_t recovered, std::int64_t damaged) {
    return format("> Sectors recovered by reading again: %" PRId64 ", still damaged: %" PRId64,
                  recovered, damaged);
}

std::string cutLine(std::int64_t sectors) {
    return format("> Cut: the input ends %" PRId64 " sectors before this run does", sectors);
}

std::string missingLine(bool item, unsigned number) {
    return format("> Missing: %s %u, the input ends before it", item ? "item" : "track", number);
}

std::string damageLine(std::int64_t sectors, std::int64_t firstAt,
                       std::optional<PlayTime> firstPlaysAt) {
    const std::string line =
        format("> Damaged sectors: %" PRId64 ", the first at %" PRId64 " Bytes", sectors, firstAt);
    return firstPlaysAt ? line + ", " + playTimeText(*firstPlaysAt) + " into the run" : line;
}

std::string playTimeText(PlayTime time) {
    constexpr std::int64_t kTicksPerHundredth = kClockHz / 100;
    const std::int64_t hundredths =
        (std::max<std::int64_t>(time.count(), 0) + kTicksPerHundredth / 2) / kTicksPerHundredth;
    const std::int64_t seconds = hundredths / 100;
    return format("%02" PRId64 ":%02" PRId64 ":%02" PRId64 ".%02" PRId64, seconds / 3600,
                  seconds / 60 % 60, seconds % 60, hundredths % 100);
}

std::optional<std::string> factsLine(const StreamFacts& facts) {
    const auto picture = [&] {
        return format("> Video: MPEG-%d %ux%u", facts.mpegVersion, facts.width, facts.height);
    };
    switch (facts.kind) {
    case StreamFacts::Kind::video:
        return picture() + ", " + frameRateLabel(facts.frameRate) + " fps, " +
               playTimeText(facts.playTime);
    case StreamFacts::Kind::still:
        return picture() + ", still";
    case StreamFacts::Kind::audioOnly:
        return "> Audio only, " + playTimeText(facts.playTime);
    case StreamFacts::Kind::unknown:
        break;
    }
    return std::nullopt;
}

std::string chaptersLine(const std::vector<PlayTime>& chapters) {
    std::string line = "> Chapters:";
    for (std::size_t i = 0; i < chapters.size(); ++i)
        line += (i == 0 ? " " : ", ") + playTimeText(chapters[i]);
    return line;
}

} // namespace tarnwick
