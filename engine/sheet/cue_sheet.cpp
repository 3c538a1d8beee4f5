// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// CDRWIN cue sheets: FILE, TRACK and INDEX lines; INDEX times count sectors from the start of
// the current file, each sector as large as the mode of the track it belongs to.
#include "sheet/cue_sheet.h"

#include "sheet/sheet_error.h"
#include "sheet/sheet_text.h"
#include "sheet/track_mode.h"

#include <map>
#include <utility>

namespace tarnwick {

namespace {
struct CueFile {
    std::string name;
    bool holdsSectors; // BINARY or MOTOROLA; WAVE, MP3 and the like hold decoded audio
    int line = 0;
};

struct CueTrack {
    TrackMode mode;
    int line = 0;
    bool hasIndexOne = false;
};

struct IndexPoint {
    std::size_t file;
    std::size_t track;
    std::int64_t sector; // from the start of the file
    int line;
    std::int64_t unstoredBefore; // PREGAP and POSTGAP sectors since the point before
};

struct CueContents {
    std::vector<CueFile> files;
    std::vector<CueTrack> tracks;
    std::vector<IndexPoint> points;
    std::int64_t unstored = 0; // PREGAP and POSTGAP sectors not yet in front of a point
};

// Thrown while a line is read; the line's number is added where the lines are counted.
[[noreturn]] void fail(TarnwickErrc why, int line = 0) {
    throw SheetError(why, line);
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The first word of text and the rest; a quoted word loses its quotes and may hold spaces.
std::pair<std::string_view, std::string_view> splitWord(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '"') {
        const std::size_t close = text.find('"', 1);
        if (close == std::string_view::npos)
            fail(TarnwickErrc::notADiscSheet);
        return {text.substr(1, close - 1), text.substr(close + 1)};
    }
    std::size_t end = 0;
    while (end < text.size() && !isSpace(text[end]))
        ++end;
    return {text.substr(0, end), text.substr(end)};
}

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    for (std::string_view rest = trimmed(line); !rest.empty();) {
        const auto [word, after] = splitWord(rest);
        words.push_back(word);
        rest = trimmed(after);
    }
    return words;
}

// FILE "name with spaces" BINARY, or the name unquoted: then the type is the last word.
CueFile fileOf(std::string_view arguments) {
    arguments = trimmed(arguments);
    std::string_view name;
    std::string_view type;
    if (!arguments.empty() && arguments.front() == '"') {
        std::string_view rest;
        std::tie(name, rest) = splitWord(arguments);
        type = splitWord(rest).first;
    } else {
        const std::size_t lastSpace = arguments.find_last_of(" \t");
        name = lastSpace == std::string_view::npos ? arguments
                                                   : trimmed(arguments.substr(0, lastSpace));
        type = lastSpace == std::string_view::npos ? std::string_view{}
                                                   : arguments.substr(lastSpace + 1);
    }
    // A NUL would cut the name short where it is opened, and name another file.
    if (name.empty() || name.find('\0') != std::string_view::npos)
        fail(TarnwickErrc::notADiscSheet);
    const bool holdsSectors =
        type.empty() || sameWord(type, "BINARY") || sameWord(type, "MOTOROLA");
    return {std::string(name), holdsSectors};
}

std::int64_t numberBelow100(std::string_view word) {
    const std::optional<std::int64_t> number = parseCount(word);
    if (!number || *number > 99)
        fail(TarnwickErrc::badSheetNumber);
    return *number;
}

void addTrack(CueContents& cue, const std::vector<std::string_view>& words, int line) {
    if (cue.files.empty() || words.size() < 3)
        fail(TarnwickErrc::notADiscSheet);
    if (numberBelow100(words[1]) == 0)
        fail(TarnwickErrc::badSheetNumber);
    const std::optional<TrackMode> mode = cueTrackMode(words[2]);
    if (!mode)
        fail(TarnwickErrc::unknownTrackMode);
    cue.tracks.push_back({*mode, line});
}

void addIndex(CueContents& cue, const std::vector<std::string_view>& words, int line) {
    if (cue.tracks.empty() || words.size() < 3)
        fail(TarnwickErrc::notADiscSheet);
    const std::int64_t number = numberBelow100(words[1]);
    const std::optional<std::int64_t> sector = parseMsf(words[2]);
    if (!sector)
        fail(TarnwickErrc::badSheetNumber);
    cue.points.push_back({cue.files.size() - 1, cue.tracks.size() - 1, *sector, line,
                          std::exchange(cue.unstored, 0)});
    if (number == 1)
        cue.tracks.back().hasIndexOne = true;
}

// PREGAP and POSTGAP sectors are made up by the burner, not stored: they move the sectors
// behind them on the disc, not in the files.
void addGap(CueContents& cue, const std::vector<std::string_view>& words) {
    const std::optional<std::int64_t> sectors =
        words.size() < 2 ? std::nullopt : parseMsf(words[1]);
    if (!sectors)
        fail(TarnwickErrc::badSheetNumber);
    cue.unstored += *sectors;
}

// Every other line (REM, CATALOG, FLAGS, TITLE, ...) says nothing about where sectors lie.
void addLine(CueContents& cue, std::string_view text, int line) {
    const auto [keyword, arguments] = splitWord(text);
    if (sameWord(keyword, "FILE")) {
        cue.files.push_back(fileOf(arguments));
        cue.files.back().line = line;
    } else if (sameWord(keyword, "TRACK")) {
        addTrack(cue, wordsOf(text), line);
    } else if (sameWord(keyword, "INDEX")) {
        addIndex(cue, wordsOf(text), line);
    } else if (sameWord(keyword, "PREGAP") || sameWord(keyword, "POSTGAP")) {
        addGap(cue, wordsOf(text));
    }
}

// Lines end in LF, CR LF or CR alone; whatever a line holds that can't be is blamed on it.
CueContents contentsOf(std::string_view text) {
    CueContents cue;
    for (int line = 1; !text.empty(); ++line) {
        const std::size_t lineEnd = text.find_first_of("\r\n");
        try {
            addLine(cue, text.substr(0, lineEnd), line);
        } catch (const SheetError& error) {
            throw SheetError(error.code(), line);
        }
        if (lineEnd == std::string_view::npos)
            break;
        const bool crlf = text.compare(lineEnd, 2, "\r\n") == 0;
        text.remove_prefix(lineEnd + (crlf ? 2 : 1));
    }
    if (cue.tracks.empty())
        fail(TarnwickErrc::notADiscSheet);
    for (const CueTrack& track : cue.tracks)
        if (!track.hasIndexOne)
            fail(TarnwickErrc::notADiscSheet, track.line);
    return cue;
}

// Byte offsets of the index points, and which point follows each one in the same file. Two
// FILE lines that name one file count their times from the same start.
struct PointBytes {
    std::vector<std::int64_t> offset;
    std::vector<std::optional<std::size_t>> nextInFile;
};

PointBytes bytesOf(const CueContents& cue) {
    PointBytes bytes{std::vector<std::int64_t>(cue.points.size()),
                     std::vector<std::optional<std::size_t>>(cue.points.size())};
    std::map<std::string, std::size_t> lastInFile;
    for (std::size_t k = 0; k < cue.points.size(); ++k) {
        const IndexPoint& point = cue.points[k];
        const auto [last, first] = lastInFile.try_emplace(cue.files[point.file].name, k);
        if (first) {
            bytes.offset[k] = point.sector * cue.tracks[point.track].mode.sectorSize;
            continue;
        }
        const IndexPoint& before = cue.points[last->second];
        if (point.sector < before.sector)
            fail(TarnwickErrc::badSheetNumber, point.line);
        bytes.offset[k] = bytes.offset[last->second] +
                          (point.sector - before.sector) * cue.tracks[before.track].mode.sectorSize;
        bytes.nextInFile[last->second] = k;
        last->second = k;
    }
    return bytes;
}

bool holdsStream(const TrackMode& mode) {
    return mode.layout || mode.payloadWithoutHead;
}
} // namespace

std::vector<ScanTarget> readCueSheet(std::string_view text, std::vector<SheetGap>* gaps) {
    const CueContents cue = contentsOf(text);
    const PointBytes bytes = bytesOf(cue);
    std::vector<ScanTarget> stretches;
    SheetGap gap;
    for (std::size_t k = 0; k < cue.points.size(); ++k) {
        const IndexPoint& point = cue.points[k];
        const CueTrack& track = cue.tracks[point.track];
        const TrackMode& mode = track.mode;
        gap.unstoredSectors += point.unstoredBefore;
        if (!holdsStream(mode)) {
            gap.trackLeftOut = true;
            continue;
        }
        if (mode.payloadWithoutHead)
            fail(TarnwickErrc::unscannableTrack, track.line);
        if (!cue.files[point.file].holdsSectors)
            fail(TarnwickErrc::unscannableTrack, cue.files[point.file].line);
        const std::optional<std::size_t> next = bytes.nextInFile[k];
        const std::optional<std::int64_t> end =
            next ? std::optional(bytes.offset[*next]) : std::nullopt;
        if (end == bytes.offset[k])
            continue;
        stretches.push_back({cue.files[point.file].name, mode.layout, bytes.offset[k], end});
        if (gaps)
            gaps->push_back(std::exchange(gap, {}));
    }
    return stretches;
}

} // namespace tarnwick
