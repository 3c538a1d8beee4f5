// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// MPEG headers as ISO/IEC 11172 (MPEG-1) and 13818 (MPEG-2) lay them out: the system layer's
// pack, system and packet headers, and the few video and audio headers that tell what a stream
// shows and how long it plays. Each parse is given the bytes from the header's first byte on,
// reads none past them, and says when it needs more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tarnwick {

// Time stamps and clock references count a 90 kHz clock in 33 bits.
inline constexpr std::int64_t kClockHz = 90'000;
inline constexpr std::int64_t kTimeStampModulus = std::int64_t{1} << 33;

// The byte behind 00 00 01 in the system layer.
inline constexpr std::uint8_t kEndCode = 0xB9;
inline constexpr std::uint8_t kPackCode = 0xBA;
inline constexpr std::uint8_t kSystemHeaderCode = 0xBB;
inline constexpr std::uint8_t kPaddingCode = 0xBE;

// An MPEG-2 pack header is 14 bytes and the stuffing its last byte counts; an MPEG-1 one is 12
// and lacks the '01' that begins the fifth byte of MPEG-2's.
inline constexpr std::size_t kMpeg2PackSize = 14;
constexpr bool isMpeg2PackMarker(std::uint8_t fifthByte) {
    return (fifthByte & 0xC0) == 0x40;
}
constexpr std::size_t mpeg2PackLength(std::uint8_t lastByte) {
    return kMpeg2PackSize + (lastByte & 0x07);
}

// ... and in a video elementary stream.
inline constexpr std::uint8_t kPictureCode = 0x00;
inline constexpr std::uint8_t kSequenceHeaderCode = 0xB3;
inline constexpr std::uint8_t kExtensionCode = 0xB5;

bool isVideoStream(std::uint8_t streamId); // E0-EF
bool isAudioStream(std::uint8_t streamId); // C0-DF, MPEG audio

enum class ParseStatus { complete, needMore, invalid };

// What the header at a system start code says about the bytes from its first byte on.
struct SystemUnit {
    enum class Kind { pack, systemHeader, endCode, packet };
    Kind kind = Kind::pack;
    std::uint8_t streamId = 0; // packets
    std::size_t length = 0;    // the whole unit from its start code on
    std::size_t payloadAt = 0; // where a packet's stream bytes begin; length for other units
    int mpegVersion = 0;       // packs: 1 (11172-1) or 2 (13818-1)
    std::int64_t scr = 0;      // packs: the system clock reference (its 90 kHz base)
    std::optional<std::int64_t> pts = {}; // audio and video packets
    std::optional<std::int64_t> dts = {};
};

struct SystemParse {
    ParseStatus status = ParseStatus::invalid;
    SystemUnit unit;
};

// The most bytes a parse needs before it completes or fails: an MPEG-1 packet header with its
// 16 stuffing bytes, the STD buffer size and both time stamps (6 + 16 + 2 + 10). needMore is
// only ever said for fewer bytes than this.
inline constexpr std::size_t kSystemReadLimit = 34;

// Reads the unit at bytes[0], which must begin 00 00 01 with a code of B9 or above; anything
// else is invalid. A packet's header must fit inside its packet.
SystemParse parseSystemUnit(std::span<const std::uint8_t> bytes);

// Pictures a second, as a sequence header's frame_rate_code gives them.
struct FrameRate {
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;
    friend bool operator==(const FrameRate&, const FrameRate&) = default;
};

// Codes 1 to 8; the others are reserved.
std::optional<FrameRate> frameRateOf(unsigned code);
// "23.976", "24", "25", "29.97", "30", "50", "59.94" or "60"; empty for any other rate.
const char* frameRateLabel(FrameRate rate);
// How long one picture shows, in 90 kHz ticks.
std::int64_t pictureTicks(FrameRate rate);

struct SequenceHeader {
    unsigned width = 0; // the low 12 bits; an MPEG-2 sequence extension adds two more
    unsigned height = 0;
    FrameRate frameRate;
};

// Bytes read behind a video start code to know each header.
inline constexpr std::size_t kSequenceHeaderBytes = 4;
inline constexpr std::size_t kSequenceExtensionBytes = 3;
inline constexpr std::size_t kPictureHeaderBytes = 2;

// nullopt for a size of zero or a reserved frame rate code.
std::optional<SequenceHeader> parseSequenceHeader(std::span<const std::uint8_t> bytes);

// An extension start code's bytes: a sequence extension (extension id 1) gives the size's high
// bits, and its presence behind a sequence header makes the stream MPEG-2.
struct SequenceExtension {
    unsigned widthHigh = 0; // bits 12 and 13 of the width
    unsigned heightHigh = 0;
};
std::optional<SequenceExtension> parseSequenceExtension(std::span<const std::uint8_t> bytes);

// picture_coding_type: 1 I, 2 P, 3 B, 4 D (MPEG-1 only); nullopt for a reserved value.
std::optional<unsigned> parsePictureType(std::span<const std::uint8_t> bytes);

// An MPEG audio frame header (11172-3, 13818-3) at bytes[0]: how long one frame plays, in 90 kHz
// ticks; nullopt when the four bytes are no valid header.
inline constexpr std::size_t kAudioHeaderBytes = 4;
std::optional<std::int64_t> audioFrameTicks(std::span<const std::uint8_t> bytes);

} // namespace tarnwick
