// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Field by field, as the standards draw them; every length and count is checked before use.
#include "mpeg/mpeg_headers.h"

#include <array>

namespace tarnwick {

namespace {

constexpr std::size_t kStartCodeSize = 4;
constexpr std::size_t kLengthFieldEnd = 6; // start code and a 16-bit length
constexpr std::size_t kMpeg1PackSize = 12;
constexpr std::size_t kTimeStampSize = 5;
// An MPEG-1 packet header may carry at most this many FF stuffing bytes.
constexpr std::size_t kMpeg1MaxStuffing = 16;
constexpr std::size_t kStdBufferSize = 2;
constexpr std::size_t kMpeg2PacketFixedSize = 9; // behind it: header_data_length bytes

// A failure carries a default unit, so callers read the unit only when the status is complete.
constexpr SystemParse needMore() {
    return {.status = ParseStatus::needMore, .unit = {}};
}
constexpr SystemParse invalid() {
    return {.status = ParseStatus::invalid, .unit = {}};
}
SystemParse complete(const SystemUnit& unit) {
    return {.status = ParseStatus::complete, .unit = unit};
}

// Big-endian 16-bit count of the bytes after the field itself; callers check that six bytes are
// present before calling.
std::size_t lengthField(std::span<const std::uint8_t> bytes) {
    return static_cast<std::size_t>(bytes[4]) << 8 | bytes[5];
}

// 33 bits in five bytes: 4 bits of prefix, 3 bits, marker, 15 bits, marker, 15 bits, marker.
std::int64_t timeStampAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    const auto b = [&](std::size_t i) { return static_cast<std::int64_t>(bytes[at + i]); };
    // The prefix nibble and the three marker bits are shifted out; the caller must already hold
    // five bytes from at on.
    return ((b(0) >> 1) & 0x07) << 30 | b(1) << 22 | (b(2) >> 1) << 15 | b(3) << 7 | b(4) >> 1;
}

// The fifth byte decides the form, so four bytes alone need more. An MPEG-1 pack is a fixed 12
// bytes, and its SCR begins at that fifth byte.
SystemParse parsePack(std::span<const std::uint8_t> bytes) {
    if (bytes.size() <= kStartCodeSize)
        return needMore();
    const std::uint8_t first = bytes[4];
    if ((first & 0xF0) == 0x20) { // '0010': ISO/IEC 11172-1
        if (bytes.size() < kMpeg1PackSize)
            return needMore();
        return complete({.kind = SystemUnit::Kind::pack,
                         .length = kMpeg1PackSize,
                         .payloadAt = kMpeg1PackSize,
                         .mpegVersion = 1,
                         .scr = timeStampAt(bytes, kStartCodeSize)});
    }
    // Neither '0010' nor '01' sits at the top of the fifth byte, so this is no pack header in
    // either layout.
    if (!isMpeg2PackMarker(first)) // '01': ISO/IEC 13818-1
        return invalid();
    if (bytes.size() < kMpeg2PackSize)
        return needMore();
    // The 33-bit SCR base is gathered around its three markers; the 9-bit extension behind it is
    // not kept.
    const auto b = [&](std::size_t i) { return static_cast<std::int64_t>(bytes[i]); };
    // 2 bits, 3 bits, marker, 15 bits, marker, 15 bits, marker, then the 27 MHz extension.
    const std::int64_t scr = ((b(4) >> 3) & 0x07) << 30 | (b(4) & 0x03) << 28 | b(5) << 20 |
                             (b(6) >> 3) << 15 | (b(6) & 0x03) << 13 | b(7) << 5 | b(8) >> 3;
    // The low three bits of the last fixed byte count stuffing bytes, so 5 makes a 19-byte pack;
    // the stuffing bytes themselves are not read or required.
    const std::size_t length = mpeg2PackLength(bytes[kMpeg2PackSize - 1]);
    return complete({.kind = SystemUnit::Kind::pack,
                     .length = length,
                     .payloadAt = length,
                     .mpegVersion = 2,
                     .scr = scr});
}

// The time stamp flags of both packet header forms.
struct Stamps {
    std::optional<std::int64_t> pts, dts;
};

// MPEG-1: stuffing bytes FF, an optional STD buffer size, then the time stamps or 0F.
SystemParse parseMpeg1PacketHeader(std::span<const std::uint8_t> bytes, SystemUnit unit) {
    std::size_t at = kLengthFieldEnd;
    // FF bytes are counted from byte 6. Sixteen are allowed; a seventeenth reaches the limit check
    // and is invalid. Running out of bytes first asks for more.
    for (std::size_t stuffing = 0;; ++stuffing, ++at) {
        if (at >= bytes.size())
            return needMore();
        if (bytes[at] != 0xFF)
            break;
        if (stuffing == kMpeg1MaxStuffing)
            return invalid();
    }
    // '01' opens the two-byte STD buffer size, which is skipped; the byte behind it must be in
    // hand to read the flags.
    if ((bytes[at] & 0xC0) == 0x40) {
        at += kStdBufferSize;
        if (at >= bytes.size())
            return needMore();
    }
    // A top nibble of 2 means a PTS follows, and 3 means a PTS and a DTS; with no stamps, the byte
    // must be exactly 0F.
    const std::uint8_t flags = bytes[at] & 0xF0;
    std::size_t stamps = 0;
    if (flags == 0x20)
        stamps = 1;
    else if (flags == 0x30)
        stamps = 2;
    else if (bytes[at] != 0x0F)
        return invalid();
    if (stamps == 0) {
        // With no stuffing and no STD field, the 0F sits at byte 6, so the payload begins at 7.
        unit.payloadAt = at + 1;
        return complete(unit);
    }
    // The PTS begins at the flags byte itself, whose nibble timeStampAt drops; a lone PTS
    // therefore spans at to at + 4.
    if (bytes.size() < at + stamps * kTimeStampSize)
        return needMore();
    unit.pts = timeStampAt(bytes, at);
    if (stamps == 2)
        unit.dts = timeStampAt(bytes, at + kTimeStampSize);
    unit.payloadAt = at + stamps * kTimeStampSize;
    return complete(unit);
}

// MPEG-2: '10', flags, PTS_DTS_flags, header_data_length, then the stamps inside those bytes.
SystemParse parseMpeg2PacketHeader(std::span<const std::uint8_t> bytes, SystemUnit unit) {
    if (bytes.size() < kMpeg2PacketFixedSize)
        return needMore();
    // PTS_DTS_flags: 2 gives a PTS and 3 gives both; 0 and 1 give none.
    const unsigned flags = bytes[7] >> 6;
    const std::size_t dataLength = bytes[8];
    const std::size_t stamps = flags == 2 ? 1 : flags == 3 ? 2 : 0;
    // The stamps must fit inside header_data_length, or the header is invalid.
    if (stamps * kTimeStampSize > dataLength)
        return invalid();
    if (bytes.size() < kMpeg2PacketFixedSize + stamps * kTimeStampSize)
        return needMore();
    if (stamps >= 1)
        unit.pts = timeStampAt(bytes, kMpeg2PacketFixedSize);
    if (stamps == 2)
        unit.dts = timeStampAt(bytes, kMpeg2PacketFixedSize + kTimeStampSize);
    // The payload begins past all header data, stamps and extensions alike; a PTS with a
    // dataLength of 5 gives 14.
    unit.payloadAt = kMpeg2PacketFixedSize + dataLength;
    return complete(unit);
}

SystemParse parsePacket(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kLengthFieldEnd)
        return needMore();
    // The length covers the six leading bytes plus the field's count, so a field of 2042 makes a
    // 2048-byte packet.
    SystemUnit unit{.kind = SystemUnit::Kind::packet,
                    .streamId = bytes[3],
                    .length = kLengthFieldEnd + lengthField(bytes),
                    .payloadAt = 0};
    // Only audio and video time stamps are wanted; any other packet is skipped whole.
    if (!isVideoStream(unit.streamId) && !isAudioStream(unit.streamId)) {
        unit.payloadAt = unit.length;
        return complete(unit);
    }
    if (bytes.size() <= kLengthFieldEnd)
        return needMore();
    // '10' at the top of byte 6 opens an MPEG-2 header; anything else, FF stuffing included, is
    // read as MPEG-1.
    const SystemParse parsed = (bytes[kLengthFieldEnd] & 0xC0) == 0x80
                                   ? parseMpeg2PacketHeader(bytes, unit)
                                   : parseMpeg1PacketHeader(bytes, unit);
    if (parsed.status == ParseStatus::complete && parsed.unit.payloadAt > parsed.unit.length)
        return invalid(); // a header that runs past its own packet
    return parsed;
}

} // namespace

bool isVideoStream(std::uint8_t streamId) {
    return (streamId & 0xF0) == 0xE0;
}

bool isAudioStream(std::uint8_t streamId) {
    return (streamId & 0xE0) == 0xC0;
}

SystemParse parseSystemUnit(std::span<const std::uint8_t> bytes) {
    constexpr std::array<std::uint8_t, 3> kPrefix{0x00, 0x00, 0x01};
    // Only the prefix bytes in hand are compared, so a short span that matches so far, even an
    // empty one, asks for more instead of failing.
    for (std::size_t i = 0; i < kPrefix.size() && i < bytes.size(); ++i)
        if (bytes[i] != kPrefix[i])
            return invalid();
    if (bytes.size() < kStartCodeSize)
        return needMore();
    const std::uint8_t code = bytes[3];
    // The end code is the bare four-byte start code, with no length field behind it.
    if (code == kEndCode)
        return complete({.kind = SystemUnit::Kind::endCode,
                         .length = kStartCodeSize,
                         .payloadAt = kStartCodeSize});
    if (code == kPackCode)
        return parsePack(bytes);
    if (code == kSystemHeaderCode) {
        if (bytes.size() < kLengthFieldEnd)
            return needMore();
        // A system header has no payload and is passed over whole by its length field.
        const std::size_t length = kLengthFieldEnd + lengthField(bytes);
        return complete(
            {.kind = SystemUnit::Kind::systemHeader, .length = length, .payloadAt = length});
    }
    if (code < kEndCode)
        return invalid(); // a video start code, or a slice: no system unit begins so
    // Codes BC and above, padding BE and private streams among them, are read as packets.
    return parsePacket(bytes);
}

namespace {
struct FrameRateName {
    FrameRate rate;
    const char* label;
};
// The entries are in frame_rate_code order, so code n is entry n - 1.
constexpr std::array<FrameRateName, 8> kFrameRates{{{{24000, 1001}, "23.976"},
                                                    {{24, 1}, "24"},
                                                    {{25, 1}, "25"},
                                                    {{30000, 1001}, "29.97"},
                                                    {{30, 1}, "30"},
                                                    {{50, 1}, "50"},
                                                    {{60000, 1001}, "59.94"},
                                                    {{60, 1}, "60"}}};
} // namespace

std::optional<FrameRate> frameRateOf(unsigned code) {
    if (code < 1 || code > kFrameRates.size())
        return std::nullopt;
    return kFrameRates[code - 1].rate;
}

const char* frameRateLabel(FrameRate rate) {
    // The match is an exact ratio match, so 30000/1001 is found, while 60/2 does not equal 30/1
    // and gets "".
    for (const FrameRateName& known : kFrameRates)
        if (known.rate == rate)
            return known.label;
    return "";
}

std::int64_t pictureTicks(FrameRate rate) {
    // Zero or negative terms give 0 instead of a division by zero.
    if (rate.numerator <= 0 || rate.denominator <= 0)
        return 0;
    // The result is rounded to the nearest tick: 25 fps gives 3600, 30000/1001 gives exactly 3003,
    // and 24000/1001 gives 3753.75, so 3754.
    const std::int64_t scaled = kClockHz * rate.denominator;
    return (scaled + rate.numerator / 2) / rate.numerator;
}

std::optional<SequenceHeader> parseSequenceHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSequenceHeaderBytes)
        return std::nullopt;
    // The bytes come after the start code. Width is 12 bits over byte 0 and the high nibble of
    // byte 1, and height is the rest of byte 1 and byte 2, so 2D 02 40 gives 720 by 576.
    const unsigned width = static_cast<unsigned>(bytes[0]) << 4 | bytes[1] >> 4;
    const unsigned height = static_cast<unsigned>(bytes[1] & 0x0F) << 8 | bytes[2];
    // The low nibble of byte 3 is frame_rate_code; the aspect ratio in the high nibble is not
    // read.
    const std::optional<FrameRate> rate = frameRateOf(bytes[3] & 0x0F);
    if (width == 0 || height == 0 || !rate)
        return std::nullopt;
    return SequenceHeader{.width = width, .height = height, .frameRate = *rate};
}

std::optional<SequenceExtension> parseSequenceExtension(std::span<const std::uint8_t> bytes) {
    constexpr unsigned kSequenceExtensionId = 1;
    // The extension id is the top nibble of byte 0. The width's high bits are bit 0 of byte 1 then
    // bit 7 of byte 2, and the height's high bits are the next two.
    if (bytes.size() < kSequenceExtensionBytes || bytes[0] >> 4 != kSequenceExtensionId)
        return std::nullopt;
    // id 4, profile and level 8, progressive 1, chroma 2, width high 2, height high 2, ...
    return SequenceExtension{.widthHigh = (bytes[1] & 0x01u) << 1 | bytes[2] >> 7,
                             .heightHigh = (bytes[2] >> 5) & 0x03u};
}

std::optional<unsigned> parsePictureType(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kPictureHeaderBytes)
        return std::nullopt;
    // temporal_reference 10 bits, then picture_coding_type 3 bits.
    const unsigned type = (bytes[1] >> 3) & 0x07u;
    // The type sits in bits 5 to 3 of byte 1, after the 10-bit temporal reference; 0 and 5 to 7
    // give nullopt.
    if (type < 1 || type > 4)
        return std::nullopt;
    return type;
}

std::optional<std::int64_t> audioFrameTicks(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kAudioHeaderBytes || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const unsigned version = (bytes[1] >> 3) & 0x03; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const unsigned layer = (bytes[1] >> 1) & 0x03;   // 3 I, 2 II, 1 III
    const unsigned bitrate = bytes[2] >> 4;
    const unsigned rateIndex = (bytes[2] >> 2) & 0x03;
    if (version == 1 || layer == 0 || bitrate == 0x0F || rateIndex == 3)
        return std::nullopt;
    constexpr std::array<std::int64_t, 3> kMpeg1Rates{44100, 48000, 32000};
    const std::int64_t divisor = version == 3 ? 1 : version == 2 ? 2 : 4;
    const std::int64_t sampleRate = kMpeg1Rates[rateIndex] / divisor;
    // A frame holds 384 samples for Layer I (field 3), 576 for Layer III (field 1) of MPEG-2 or
    // 2.5, and 1152 in every other case.
    const std::int64_t samples = layer == 3 ? 384 : (layer == 1 && version != 3) ? 576 : 1152;
    // The result is rounded to the nearest tick: MPEG-1 Layer II at 48000 Hz gives exactly 2160,
    // and at 44100 Hz gives 2351.02, so 2351.
    return (samples * kClockHz + sampleRate / 2) / sampleRate;
}

} // namespace tarnwick
