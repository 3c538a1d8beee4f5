// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The start codes of one MPEG video elementary stream, found as its packets' payloads go by: the
// first sequence header, whether a sequence extension makes it MPEG-2, and the pictures.
#pragma once

#include "mpeg/mpeg_headers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tarnwick {

struct VideoFacts {
    std::optional<SequenceHeader> sequence; // the first valid one, its size complete
    int mpegVersion = 0;                    // 1 or 2 once a sequence header was seen
    std::int64_t pictures = 0;              // picture headers with a valid coding type
};

class VideoStreamScan {
  public:
    // The next payload bytes of the stream, in order. Start codes and the headers behind them
    // may be cut anywhere between two calls.
    void add(std::span<const std::uint8_t> bytes);
    // Bytes are missing before the next add(): nothing found so far continues across the gap.
    void interrupt();

    const VideoFacts& facts() const { return facts_; }
    // A sequence header and two pictures seen: the stream is moving video of a known kind, and
    // further bytes can tell nothing more than a picture count.
    bool settled() const { return facts_.sequence && facts_.pictures >= 2; }

  private:
    std::size_t collect(std::span<const std::uint8_t> bytes);
    void startCode(std::uint8_t code);
    void headerRead();
    int zerosBefore(std::span<const std::uint8_t> bytes, std::size_t at) const;

    VideoFacts facts_;
    int zeros_ = 0;              // zero bytes that ended the bytes so far, up to two
    bool codeNext_ = false;      // 00 00 01 ended them: the next byte is a start code's value
    bool afterSequence_ = false; // the start code before was a sequence header's
    std::uint8_t code_ = 0;      // whose header bytes are being collected
    std::array<std::uint8_t, kSequenceHeaderBytes> header_{};
    std::size_t headerSize_ = 0;
    std::size_t headerWanted_ = 0; // 0 when no header is being collected
};

} // namespace tarnwick
