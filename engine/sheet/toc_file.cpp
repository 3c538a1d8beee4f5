// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// cdrdao TOC files: each TRACK takes its sectors from DATAFILE and FILE statements, at a byte
// offset given after "#" (0 without one); ZERO, SILENCE and PREGAP sectors are in no file.
#include "sheet/toc_file.h"

#include "sheet/sheet_error.h"
#include "sheet/sheet_text.h"
#include "sheet/toc_tokens.h"
#include "sheet/track_mode.h"

#include <utility>

namespace tarnwick {

namespace {

// Lengths count sectors as MM:SS:FF, or else the unit of the statement: bytes for data,
// four-byte stereo samples for audio.
struct LengthUnits {
    std::int64_t sector;
    std::int64_t count;
};

constexpr std::int64_t kAudioSectorSize = 2352;
constexpr LengthUnits kAudioUnits{kAudioSectorSize, 4};

struct TocTrack {
    TrackMode mode;
    int line = 0;
    bool subchannel = false; // sub-channel bytes follow every sector in the file
};

class TocReader {
  public:
    explicit TocReader(std::vector<TocToken> tokens) : tokens_(std::move(tokens)) {}

    std::vector<ScanTarget> read() {
        while (!atEnd())
            readHeaderOrTrack();
        if (!sawTrack_ || !sawData_)
            throw SheetError(TarnwickErrc::notADiscSheet); // the file as a whole
        return std::move(stretches_);
    }

    // What lies in front of each stretch read, on the disc outside the data files.
    std::vector<SheetGap> gaps() const { return gaps_; }

  private:
    bool atEnd() const { return next_ == tokens_.size(); }

    // The line of the next token, or of the last one when a statement stops short at the end.
    int lineHere() const {
        if (!atEnd())
            return tokens_[next_].line;
        return tokens_.empty() ? 0 : tokens_.back().line;
    }

    [[noreturn]] void fail(TarnwickErrc why) const { throw SheetError(why, lineHere()); }

    bool nextIs(TocToken::Kind kind) const { return !atEnd() && tokens_[next_].kind == kind; }

    bool nextIsWord(std::string_view word) const {
        return nextIs(TocToken::Kind::word) && sameWord(tokens_[next_].text, word);
    }

    bool nextIsNumber() const {
        return nextIs(TocToken::Kind::word) && tokens_[next_].text.front() >= '0' &&
               tokens_[next_].text.front() <= '9';
    }

    const TocToken& take(TocToken::Kind kind) {
        if (!nextIs(kind))
            fail(TarnwickErrc::notADiscSheet);
        return tokens_[next_++];
    }

    bool takeWord(std::string_view word) {
        if (!nextIsWord(word))
            return false;
        ++next_;
        return true;
    }

    std::string takeString() { return take(TocToken::Kind::string).text; }

    std::int64_t takeLength(LengthUnits units) {
        if (!nextIsNumber())
            fail(TarnwickErrc::badSheetNumber);
        const TocToken& token = tokens_[next_++];
        if (const std::optional<std::int64_t> sectors = parseMsf(token.text))
            return *sectors * units.sector;
        if (const std::optional<std::int64_t> count = parseCount(token.text))
            return *count * units.count;
        throw SheetError(TarnwickErrc::badSheetNumber, token.line);
    }

    std::optional<std::int64_t> takeOptionalLength(LengthUnits units) {
        return nextIsNumber() ? std::optional(takeLength(units)) : std::nullopt;
    }

    // "#offset": where the track's bytes begin in the file, always in bytes.
    std::int64_t takeByteOffset() {
        if (!nextIs(TocToken::Kind::hash))
            return 0;
        const int line = tokens_[next_++].line;
        const std::optional<std::int64_t> offset =
            nextIs(TocToken::Kind::word) ? parseCount(tokens_[next_++].text) : std::nullopt;
        if (!offset)
            throw SheetError(TarnwickErrc::badSheetNumber, line);
        return *offset;
    }

    // CD_TEXT { LANGUAGE 0 { TITLE "..." } ... }: names and titles, nothing about sectors.
    void skipBlock() {
        const int line = take(TocToken::Kind::open).line;
        for (int depth = 1; depth > 0; ++next_) {
            if (atEnd())
                throw SheetError(TarnwickErrc::notADiscSheet, line); // the block left open
            if (tokens_[next_].kind == TocToken::Kind::open)
                ++depth;
            else if (tokens_[next_].kind == TocToken::Kind::close)
                --depth;
        }
    }

    void readHeaderOrTrack() {
        if (takeWord("TRACK"))
            readTrack();
        else if (takeWord("CATALOG"))
            takeString();
        else if (takeWord("CD_TEXT"))
            skipBlock();
        else if (!takeWord("CD_DA") && !takeWord("CD_ROM") && !takeWord("CD_ROM_XA"))
            fail(TarnwickErrc::notADiscSheet);
    }

    TrackMode takeMode() {
        if (!nextIs(TocToken::Kind::word))
            fail(TarnwickErrc::notADiscSheet);
        const std::optional<TrackMode> mode = tocTrackMode(tokens_[next_].text);
        if (!mode)
            fail(TarnwickErrc::unknownTrackMode);
        ++next_;
        return *mode;
    }

    bool takeSubchannelMode() {
        if (!nextIs(TocToken::Kind::word) || !isTocSubchannelMode(tokens_[next_].text))
            return false;
        ++next_;
        return true;
    }

    void readTrack() {
        sawTrack_ = true;
        const int line = lineHere();
        TocTrack track{takeMode(), line};
        track.subchannel = takeSubchannelMode();
        if (track.subchannel)
            track.mode.sectorSize += kSubchannelSize;
        while (!atEnd() && !nextIsWord("TRACK"))
            readTrackStatement(track);
    }

    void readTrackStatement(const TocTrack& track) {
        if (takeWord("DATAFILE"))
            readDataFile(track);
        else if (takeWord("FILE") || takeWord("AUDIOFILE"))
            readAudioFile(track);
        else if (takeWord("FIFO"))
            readFifo(track);
        else if (takeWord("ZERO"))
            readZero();
        else if (takeWord("SILENCE") || takeWord("PREGAP"))
            gap_.unstoredSectors += takeLength(kAudioUnits) / kAudioSectorSize;
        else if (takeWord("INDEX"))
            takeLength(kAudioUnits);
        else if (takeWord("START"))
            takeOptionalLength(kAudioUnits);
        else if (takeWord("ISRC"))
            takeString();
        else if (takeWord("CD_TEXT"))
            skipBlock();
        else
            readFlag();
    }

    // [NO] COPY, [NO] PRE_EMPHASIS, TWO_CHANNEL_AUDIO, FOUR_CHANNEL_AUDIO
    void readFlag() {
        takeWord("NO");
        if (!takeWord("COPY") && !takeWord("PRE_EMPHASIS") && !takeWord("TWO_CHANNEL_AUDIO") &&
            !takeWord("FOUR_CHANNEL_AUDIO"))
            fail(TarnwickErrc::notADiscSheet);
    }

    // DATAFILE "name" [#offset] [length]: without a length, to the end of the file.
    void readDataFile(const TocTrack& track) {
        const int line = lineHere();
        std::string name = takeString();
        const std::int64_t begin = takeByteOffset();
        const std::optional<std::int64_t> length = takeOptionalLength({track.mode.sectorSize, 1});
        addStretch(track, std::move(name), begin, length, line);
    }

    // FILE "name" [#offset] start [length]: start and length in samples or MM:SS:FF of audio.
    void readAudioFile(const TocTrack& track) {
        const int line = lineHere();
        std::string name = takeString();
        const std::int64_t begin = takeByteOffset() + takeLength(kAudioUnits);
        const std::optional<std::int64_t> length = takeOptionalLength(kAudioUnits);
        addStretch(track, std::move(name), begin, length, line);
    }

    // Sectors read from a pipe while burning: nowhere to find them afterwards.
    void readFifo(const TocTrack& track) {
        const int line = lineHere();
        sawData_ = true;
        takeString();
        takeLength({track.mode.sectorSize, 1});
        if (holdsStream(track))
            throw SheetError(TarnwickErrc::unscannableTrack, line);
        gap_.trackLeftOut = true;
    }

    // ZERO [mode] [sub-channel mode] length
    void readZero() {
        if (nextIs(TocToken::Kind::word) && tocTrackMode(tokens_[next_].text))
            ++next_;
        takeSubchannelMode();
        gap_.unstoredSectors += takeLength(kAudioUnits) / kAudioSectorSize;
    }

    static bool holdsStream(const TocTrack& track) {
        return track.mode.layout || track.mode.payloadWithoutHead;
    }

    // A length of 0, like none, runs to the end of the file. A NUL would cut the name short
    // where it is opened, and name another file.
    void addStretch(const TocTrack& track, std::string name, std::int64_t begin,
                    std::optional<std::int64_t> length, int line) {
        sawData_ = true;
        if (name.empty() || name.find('\0') != std::string::npos)
            throw SheetError(TarnwickErrc::notADiscSheet, line);
        if (!holdsStream(track)) {
            gap_.trackLeftOut = true;
            return;
        }
        if (track.mode.payloadWithoutHead || track.subchannel)
            throw SheetError(TarnwickErrc::unscannableTrack, track.line);
        if (name == "-") // standard input while burning
            throw SheetError(TarnwickErrc::unscannableTrack, line);
        const bool toTheEnd = !length || *length == 0;
        stretches_.push_back({std::move(name), track.mode.layout, begin,
                              toTheEnd ? std::nullopt : std::optional(begin + *length)});
        gaps_.push_back(std::exchange(gap_, {}));
    }

    std::vector<TocToken> tokens_;
    std::size_t next_ = 0;
    bool sawTrack_ = false;
    bool sawData_ = false;
    std::vector<ScanTarget> stretches_;
    SheetGap gap_;               // in front of the next stretch, so far
    std::vector<SheetGap> gaps_; // in front of each stretch
};
} // namespace

std::vector<ScanTarget> readTocFile(std::string_view text, std::vector<SheetGap>* gaps) {
    TocReader reader(tocTokensOf(text));
    std::vector<ScanTarget> stretches = reader.read();
    if (gaps)
        *gaps = reader.gaps();
    return stretches;
}

} // namespace tarnwick
