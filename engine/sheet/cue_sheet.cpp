// CDRWIN cue sheets: FILE, TRACK and INDEX lines; INDEX times count sectors from the start of
// the current file, each sector as large as the mode of the track it belongs to.
#include "sheet/cue_sheet.h"

#include "base/file_error.h"
#include "sheet/sheet_text.h"
#include "sheet/track_mode.h"

#include <map>
#include <system_error>
#include <utility>

namespace tarnwick {

namespace {
struct CueFile {
    std::string name;
    bool holdsSectors; // BINARY or MOTOROLA; WAVE, MP3 and the like hold decoded audio
};

struct CueTrack {
    TrackMode mode;
    bool hasIndexOne = false;
};

struct IndexPoint {
    std::size_t file;
    std::size_t track;
    std::int64_t sector;         // from the start of the file
    std::int64_t unstoredBefore; // PREGAP and POSTGAP sectors since the point before
};

struct CueContents {
    std::vector<CueFile> files;
    std::vector<CueTrack> tracks;
    std::vector<IndexPoint> points;
    std::int64_t unstored = 0; // PREGAP and POSTGAP sectors not yet before a point
};

[[noreturn]] void fail(TarnwickErrc why) {
    throw std::system_error(make_error_code(why));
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
    if (name.empty())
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

void addTrack(CueContents& cue, const std::vector<std::string_view>& words) {
    if (cue.files.empty() || words.size() < 3)
        fail(TarnwickErrc::notADiscSheet);
    if (numberBelow100(words[1]) == 0)
        fail(TarnwickErrc::badSheetNumber);
    const std::optional<TrackMode> mode = cueTrackMode(words[2]);
    if (!mode)
        fail(TarnwickErrc::unknownTrackMode);
    cue.tracks.push_back({*mode});
}

void addIndex(CueContents& cue, const std::vector<std::string_view>& words) {
    if (cue.tracks.empty() || words.size() < 3)
        fail(TarnwickErrc::notADiscSheet);
    const std::int64_t number = numberBelow100(words[1]);
    const std::optional<std::int64_t> sector = parseMsf(words[2]);
    if (!sector)
        fail(TarnwickErrc::badSheetNumber);
    cue.points.push_back(
        {cue.files.size() - 1, cue.tracks.size() - 1, *sector, std::exchange(cue.unstored, 0)});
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
void addLine(CueContents& cue, std::string_view line) {
    const auto [keyword, arguments] = splitWord(line);
    if (sameWord(keyword, "FILE"))
        cue.files.push_back(fileOf(arguments));
    else if (sameWord(keyword, "TRACK"))
        addTrack(cue, wordsOf(line));
    else if (sameWord(keyword, "INDEX"))
        addIndex(cue, wordsOf(line));
    else if (sameWord(keyword, "PREGAP") || sameWord(keyword, "POSTGAP"))
        addGap(cue, wordsOf(line));
}

CueContents contentsOf(std::string_view text) {
    CueContents cue;
    while (!text.empty()) {
        const std::size_t lineEnd = text.find_first_of("\r\n");
        addLine(cue, text.substr(0, lineEnd));
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
    }
    if (cue.tracks.empty())
        fail(TarnwickErrc::notADiscSheet);
    for (const CueTrack& track : cue.tracks)
        if (!track.hasIndexOne)
            fail(TarnwickErrc::notADiscSheet);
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
            fail(TarnwickErrc::badSheetNumber);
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

std::vector<TrackStretch> readCueSheet(std::string_view text) {
    const CueContents cue = contentsOf(text);
    const PointBytes bytes = bytesOf(cue);
    std::vector<TrackStretch> stretches;
    std::int64_t unstored = 0;
    bool leftOut = false;
    for (std::size_t k = 0; k < cue.points.size(); ++k) {
        const IndexPoint& point = cue.points[k];
        const TrackMode& mode = cue.tracks[point.track].mode;
        unstored += point.unstoredBefore;
        if (!holdsStream(mode)) {
            leftOut = true;
            continue;
        }
        if (mode.payloadWithoutHead || !cue.files[point.file].holdsSectors)
            fail(TarnwickErrc::unscannableTrack);
        const std::optional<std::size_t> next = bytes.nextInFile[k];
        const std::optional<std::int64_t> end =
            next ? std::optional(bytes.offset[*next]) : std::nullopt;
        if (end == bytes.offset[k])
            continue;
        stretches.push_back({cue.files[point.file].name, mode.layout, bytes.offset[k], end,
                             std::exchange(unstored, 0), std::exchange(leftOut, false)});
    }
    return stretches;
}

} // namespace tarnwick
