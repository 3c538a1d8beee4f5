// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// printf-style widths, with 64-bit offsets so images past 2 GiB print right.
#include "scan/log_lines.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <string_view>

namespace tarnwick {

namespace {
// Every pattern here makes a short line; snprintf writes into the fixed buffer and the string is
// built from it up to its terminating zero.
template <typename... Args> std::string format(const char* pattern, Args... args) {
    char line[128]; // the longest line with 64-bit counts fits
    std::snprintf(line, sizeof line, pattern, args...);
    return line;
}

// The length of the well-formed UTF-8 sequence at the start of bytes (1 for ASCII), or 0 when
// it is none: overlong forms, surrogates and code points past U+10FFFF are none.
std::size_t utf8SequenceLength(std::string_view bytes, char32_t& codePoint) {
    // The caller passes at least one byte, and the lead byte alone picks the length: 0x80 to 0xC1
    // are continuation bytes or leads that could only start an overlong two-byte form, and 0xF5
    // and up would start a code point past U+10FFFF.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    // A sequence cut short by the end of bytes counts as none, so its lead byte is escaped on its
    // own.
    if (length == 0 || bytes.size() < length)
        return 0;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9 that is 0x03, then (0x03 << 6) | 0x29 gives U+00E9.
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The least code point each length may carry: for E0 80 80 the decoded 0 is below 0x800, so
    // that overlong form is rejected.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < kLeast[length] || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

// C0, DEL and C1: a terminal obeys them as controls or the start of an escape sequence.
bool isControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

} // namespace

std::string printablePath(const std::string& path) {
    std::string shown;
    shown.reserve(path.size());
    // Walks the path one UTF-8 sequence at a time; printable sequences are copied byte for byte
    // and every escape is longer than what it replaces, so the result is never shorter than the
    // input.
    for (std::string_view rest(path); !rest.empty();) {
        char32_t codePoint = 0;
        const std::size_t length = utf8SequenceLength(rest, codePoint);
        if (length == 0) // no UTF-8, such as a lone 0x9B, which is CSI to a terminal
            shown += format("\\x%02X", static_cast<unsigned char>(rest.front()));
        else if (codePoint == '\n')
            shown += "\\n";
        else if (codePoint == '\t')
            shown += "\\t";
        else if (isControl(codePoint))
            shown +=
                format(codePoint < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(codePoint));
        else
            shown.append(rest.substr(0, length));
        // An undecodable byte advances by one, so each byte after it is judged again on its own:
        // E9 followed by 'a' shows as \xE9a.
        rest.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return shown;
}

std::string setupLine(const std::string& inputPath, const std::string& methodLabel) {
    // Only the path is escaped; the method label goes in as given.
    return "Processing " + printablePath(inputPath) + " using " + methodLabel;
}

std::string trackLine(unsigned track) {
    // %2u pads numbers below 10 with a space: track 3 gives "--- Track  3 ---".
    return format("--- Track %2u ---", track);
}

std::string itemLine(unsigned item) {
    return format("--- Item %2u ---", item);
}

std::string chapterLine(unsigned track, unsigned chapter) {
    return format("--- Track %2u, chapter %2u ---", track, chapter);
}

std::string beginLine(std::int64_t offset) {
    // The field widths are part of the log's exact form; an offset with more digits than the width
    // widens the line rather than being cut.
    return format("> MPEG data Begin at %9" PRId64 " Bytes", offset);
}

std::string endLine(std::int64_t offset) {
    return format("> MPEG data End at %13" PRId64 " Bytes", offset);
}

std::vector<std::string> runStartLines(const RunSummary& run) {
    // An item's heading never shows a chapter; a track with a chapter above 0 gets the chapter
    // heading, any other track the plain one.
    const std::string heading = run.kind == RunKind::item ? itemLine(run.number)
                                : run.chapter > 0         ? chapterLine(run.number, run.chapter)
                                                          : trackLine(run.number);
    return {heading, beginLine(run.begin)};
}

std::vector<std::string> runEndLines(const RunSummary& run) {
    std::vector<std::string> lines{endLine(run.end)};
    // A cut line comes only for a run the input lacks sectors of, a chapters line only when more
    // than one chapter is known, and a damage line only when damage was recorded, giving the
    // offset of its first entry.
    if (run.cutSectors.value_or(0) > 0)
        lines.push_back(cutLine(*run.cutSectors));
    if (const auto facts = factsLine(run.facts))
        lines.push_back(*facts);
    if (run.facts.chapters.size() > 1)
        lines.push_back(chaptersLine(run.facts.chapters));
    if (!run.damage.empty())
        lines.push_back(
            damageLine(run.damagedSectors(), run.damage.front().offset, run.facts.firstDamageAt()));
    return lines;
}

// The reason quotes names from sheets and files: escaped like any path.
std::string neroTableLostLine(bool byAddresses) {
    return std::string("> The Nero image has no track table (cut short or its end lost): ") +
           (byAddresses ? "its sectors placed by their addresses"
                        : "its runs told by the disc's tables as far as the sectors agree");
}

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

std::string notSelectedLine(bool item, unsigned number) {
    return format("> Not selected: %s %u", item ? "item" : "track", number);
}

namespace {
std::string setAsideMissingLine(bool item, unsigned first, unsigned last) {
    // A single number takes the singular noun and "places it"; a stretch names its first and last
    // number.
    if (first == last)
        return format("> Missing: %s %u, only a table set aside places it", item ? "item" : "track",
                      first);
    return format("> Missing: %s %u-%u, only a table set aside places them",
                  item ? "items" : "tracks", first, last);
}
} // namespace

std::vector<std::string> setAsideMissingLines(const std::vector<MissingRun>& runs) {
    std::vector<std::string> lines;
    // Each pass starts a stretch at first and extends last while the next entry has the same kind
    // and the next number; first = ++last then starts the following stretch. Tracks 3, 4, 5 then
    // item 7 give "tracks 3-5" and "item 7"; tracks 3 and 5 give two lines, and numbers out of
    // order never merge.
    for (std::size_t first = 0, last = 0; first < runs.size(); first = ++last) {
        while (last + 1 < runs.size() && runs[last + 1].kind == runs[first].kind &&
               runs[last + 1].number == runs[last].number + 1)
            ++last;
        lines.push_back(setAsideMissingLine(runs[first].kind == RunKind::item, runs[first].number,
                                            runs[last].number));
    }
    return lines;
}

namespace {
std::string tableName(DiscTable table, std::optional<VideoCdKind> disc) {
    // Only a disc known to be an SVCD gets the .SVD ending; an unknown kind falls back to .VCD.
    const char* ending = disc == VideoCdKind::svcd ? ".SVD" : ".VCD";
    switch (table) {
    case DiscTable::info:
        return std::string("INFO") + ending;
    case DiscTable::entries:
        return std::string("ENTRIES") + ending;
    case DiscTable::directory:
        // The directory has no file name of its own, so it leaves the switch and takes its plain
        // description.
        break;
    }
    return "the directory";
}
} // namespace

std::string setAsideLine(const SetAsideTable& table, std::optional<VideoCdKind> disc) {
    std::string name = tableName(table.table, disc);
    // Only the table named first is capitalised, so "the directory" opens the line as "The
    // directory" while later mentions stay lower case, as in "> The directory disagrees with the
    // sectors: tracks found by the sectors".
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const std::string against = table.against ? tableName(*table.against, disc) : "the sectors";
    const char* runs = table.kind == RunKind::item ? "items" : "tracks";
    const std::string instead =
        table.replacedBy ? std::string(runs) + " placed by " + tableName(*table.replacedBy, disc)
                         : std::string(runs) + " found by the sectors";
    return "> " + name + " disagrees with " + against + ": " + instead;
}

std::string sameFileLine(const std::string& path, const std::string& earlierPath) {
    return "> " + printablePath(path) + " is the same file as " + printablePath(earlierPath) +
           ": the run is appended to it";
}

std::string damageLine(std::int64_t sectors, std::int64_t firstAt,
                       std::optional<PlayTime> firstPlaysAt) {
    const std::string line =
        format("> Damaged sectors: %" PRId64 ", the first at %" PRId64 " Bytes", sectors, firstAt);
    return firstPlaysAt ? line + ", " + playTimeText(*firstPlaysAt) + " into the run" : line;
}

std::string playTimeText(PlayTime time) {
    // Negative times print as zero; adding half a hundredth's ticks before dividing rounds to the
    // nearest hundredth instead of down.
    constexpr std::int64_t kTicksPerHundredth = kClockHz / 100;
    const std::int64_t hundredths =
        (std::max<std::int64_t>(time.count(), 0) + kTicksPerHundredth / 2) / kTicksPerHundredth;
    // Hours are not wrapped: 367512 hundredths give 3675 seconds and print as 01:01:15.12, and
    // more than 99 hours print with more digits.
    const std::int64_t seconds = hundredths / 100;
    return format("%02" PRId64 ":%02" PRId64 ":%02" PRId64 ".%02" PRId64, seconds / 3600,
                  seconds / 60 % 60, seconds % 60, hundredths % 100);
}

namespace {
// "; audio: " and each audio stream whose frame header was read; empty without one.
std::string audioPart(const StreamFacts& facts) {
    std::string part;
    for (const AudioStreamFacts& stream : facts.audio)
        if (stream.header)
            part += (part.empty() ? "; audio: " : ", ") + audioLabel(*stream.header);
    return part;
}

std::optional<std::string> pictureAndPlayTime(const StreamFacts& facts) {
    const auto picture = [&] {
        return format("> Video: MPEG-%d %ux%u", facts.mpegVersion, facts.width, facts.height);
    };
    // Only video gets a frame rate, a still gets no play time, and an audio-only run has no
    // picture part; an unknown kind gives no line.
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
} // namespace

std::optional<std::string> factsLine(const StreamFacts& facts) {
    const std::optional<std::string> line = pictureAndPlayTime(facts);
    // Audio is appended only to a line the picture part gave, so a run of unknown kind yields
    // nothing even when audio headers were read.
    return line ? std::optional(*line + audioPart(facts)) : std::nullopt;
}

std::string chaptersLine(const std::vector<PlayTime>& chapters) {
    std::string line = "> Chapters:";
    for (std::size_t i = 0; i < chapters.size(); ++i)
        line += (i == 0 ? " " : ", ") + playTimeText(chapters[i]);
    return line;
}

} // namespace tarnwick
