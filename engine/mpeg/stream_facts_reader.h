// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the MPEG system stream of one run as its sectors are written: follows pack, system and
// packet headers by their lengths, hands the video payload to a start code scan, and keeps the
// audio and video time stamps. Constant work per sector, a few dozen bytes carried over when a
// header is cut by the end of a sector, no second pass.
#pragma once

#include "mpeg/mpeg_headers.h"
#include "mpeg/stamp_clock.h"
#include "mpeg/stream_facts.h"
#include "mpeg/video_stream_scan.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarnwick {

class StreamFactsReader {
  public:
    // entryPoints: input offsets of the sectors where a player may begin to play (a disc's
    // ENTRIES table), ascending; those the run reaches become its chapters. They must outlive
    // the reader.
    explicit StreamFactsReader(std::span<const std::int64_t> entryPoints = {});

    // The payload of the run's next sector, which lies at input offset `at`.
    void add(std::span<const std::uint8_t> payload, std::int64_t at);
    // A damaged sector at `at`: its bytes are not read; where it plays is kept, once for a
    // range of them: continuesRange tells one that follows the damaged sector before it.
    void addDamaged(std::int64_t at, bool continuesRange = false);
    // Payload bytes that carry nothing of the stream, such as the zeros written for sectors
    // that were empty on the disc.
    void addNothing();

    StreamFacts facts() const;

  private:
    enum Clock { video, audio, kClocks };
    // A place in the run whose play time is wanted.
    struct Mark {
        std::int64_t at = 0;
        std::array<std::optional<Stamp>, kClocks> before, after;
    };

    std::size_t step(std::span<const std::uint8_t> bytes, std::int64_t at);
    std::size_t readHeader(std::span<const std::uint8_t> bytes, std::int64_t at);
    void enter(const SystemUnit& unit, std::size_t alreadyRead, std::int64_t at);
    void takeStamps(Clock clock, const SystemUnit& unit, std::int64_t at);
    void readPayload(std::span<const std::uint8_t> bytes);
    void noteAudioStream(std::uint8_t id);
    void readAudioHeader(std::span<const std::uint8_t> bytes);
    void loseTrack();
    void reach(std::int64_t at);
    std::size_t openMark(std::int64_t at);
    std::optional<PlayTime> timeOf(const Mark& mark, Clock clock, bool interpolated,
                                   std::int64_t start, PlayTime end) const;

    std::span<const std::int64_t> entryPoints_;
    std::size_t nextEntry_ = 0;
    std::vector<std::size_t> chapterMarks_;
    std::vector<std::size_t> damageMarks_;
    std::vector<Mark> marks_;
    std::array<std::size_t, kClocks> waiting_{}; // the first mark still without a later stamp
    std::array<std::optional<Stamp>, kClocks> lastStamp_;
    std::array<StampClock, kClocks> clocks_;

    // Where the reader stands in the system stream.
    bool lost_ = true;               // waits for a sector that begins with a pack header
    std::size_t skip_ = 0;           // bytes to pass over before the next payload or header
    std::size_t payloadLeft_ = 0;    // bytes of the current packet's payload still to come
    std::optional<Clock> payloadOf_; // whose payload it is, when wanted
    std::array<std::uint8_t, kSystemReadLimit> carry_{}; // a header cut by a sector's end
    std::size_t carrySize_ = 0;
    std::int64_t carryAt_ = 0;

    std::optional<std::uint8_t> videoStream_; // the first of each kind met is the one read
    std::optional<std::uint8_t> audioStream_;
    VideoStreamScan video_;
    std::optional<std::int64_t> audioFrameTicks_;
    // Every audio stream met; a packet of one whose header is still unknown is read for it.
    std::vector<AudioStreamFacts> audioStreams_;
    std::optional<std::size_t> headerWanted_; // which of audioStreams_ the payload belongs to
    bool subtitleIdWanted_ = false;           // the payload is private stream 1's
    std::uint32_t subtitleIds_ = 0;           // one bit for each sub-stream met
};

} // namespace tarnwick
