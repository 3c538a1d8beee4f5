// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Headers bit for bit; the muxer fills each sector exactly, as mplex does for Video CDs.
#include "mpeg_stream_builder.h"

#include "disc/sector_layout.h"
#include "mpeg/mpeg_headers.h"

#include <algorithm>
#include <stdexcept>

namespace tarnwick::testing {

namespace {
void append(Bytes& to, const Bytes& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

Bytes startCode(std::uint8_t code) {
    return {0x00, 0x00, 0x01, code};
}

// Written big-endian in two bytes; only the low 16 bits of length survive.
void appendLength(Bytes& to, std::size_t length) {
    to.push_back(static_cast<std::uint8_t>(length >> 8));
    to.push_back(static_cast<std::uint8_t>(length));
}

// Bytes that hold no start code: what a picture's slices or an audio frame carry.
void appendFiller(Bytes& to, std::size_t count, std::size_t seed) {
    // Bytes run from 1 to 251 and are never zero, so no 00 00 01 start code can form inside
    // filler; seed 0 gives 1, 8, 15, and each further seed shifts the run by 31.
    for (std::size_t i = 0; i < count; ++i)
        to.push_back(static_cast<std::uint8_t>((seed * 31 + i * 7) % 251 + 1));
}
} // namespace

// The 33 bits split into 3, 15 and 15 with a marker bit 1 after each part: 90000 with prefix 2
// gives 21 00 05 BF 21.
Bytes timeStampField(std::uint8_t prefix, std::int64_t ticks) {
    return {static_cast<std::uint8_t>(prefix << 4 | ((ticks >> 30) & 0x07) << 1 | 1),
            static_cast<std::uint8_t>(ticks >> 22),
            static_cast<std::uint8_t>(((ticks >> 15) & 0x7F) << 1 | 1),
            static_cast<std::uint8_t>(ticks >> 7),
            static_cast<std::uint8_t>((ticks & 0x7F) << 1 | 1)};
}

// Twelve bytes: start code, the SCR under prefix 0010, then three fixed bytes.
Bytes mpeg1PackHeader(std::int64_t scr) {
    Bytes bytes = startCode(kPackCode);
    append(bytes, timeStampField(0x2, scr));
    append(bytes, {0x80, 0x1B, 0x91}); // mux rate between marker bits
    return bytes;
}

Bytes mpeg2PackHeader(std::int64_t scr, std::uint8_t stuffing) {
    Bytes bytes = startCode(kPackCode);
    // bits(from, count) takes count bits of the SCR from bit from upward; the 33 bits split into
    // 3, 2, 8, 5, 2, 8 and 5 around the 0x04 marker bits, the SCR extension stays 0, and the whole
    // header is 14 bytes plus stuffing.
    const auto bits = [&](int from, int count) {
        return static_cast<std::uint8_t>((scr >> from) & ((1 << count) - 1));
    };
    bytes.push_back(static_cast<std::uint8_t>(0x40 | bits(30, 3) << 3 | 0x04 | bits(28, 2)));
    bytes.push_back(bits(20, 8));
    bytes.push_back(static_cast<std::uint8_t>(bits(15, 5) << 3 | 0x04 | bits(13, 2)));
    bytes.push_back(bits(5, 8));
    bytes.push_back(static_cast<std::uint8_t>(bits(0, 5) << 3 | 0x04)); // extension 0
    bytes.push_back(0x01);
    append(bytes, {0x01, 0x89, 0xC3}); // mux rate, two markers
    bytes.push_back(static_cast<std::uint8_t>(0xF8 | stuffing));
    bytes.insert(bytes.end(), stuffing, 0xFF);
    return bytes;
}

// The result is 6 + bytesBehindLength bytes: start code, length, then that many 0x80 bytes.
Bytes systemHeader(std::size_t bytesBehindLength) {
    Bytes bytes = startCode(kSystemHeaderCode);
    appendLength(bytes, bytesBehindLength);
    bytes.insert(bytes.end(), bytesBehindLength, 0x80);
    return bytes;
}

Bytes packet(const PacketShape& shape) {
    Bytes header;
    if (shape.mpeg2) {
        header.push_back(0x81);
        // The flag byte marks 0xC0 for PTS and DTS, 0x80 for PTS alone and 0x00 for none; the next
        // byte counts stamp and stuffing bytes, so the MPEG-2 stuffing comes after the stamps.
        header.push_back(shape.dts ? 0xC0 : shape.pts ? 0x80 : 0x00);
        const std::size_t stamps = shape.dts ? 10 : shape.pts ? 5 : 0;
        header.push_back(static_cast<std::uint8_t>(stamps + shape.stuffing));
    } else {
        // MPEG-1 puts its stuffing ahead of the stamps instead.
        header.insert(header.end(), shape.stuffing, 0xFF);
    }
    if (shape.pts)
        append(header, timeStampField(shape.dts ? 0x3 : 0x2, *shape.pts));
    if (shape.dts)
        append(header, timeStampField(0x1, *shape.dts));
    if (shape.mpeg2)
        header.insert(header.end(), shape.stuffing, 0xFF);
    else if (!shape.pts)
        header.push_back(0x0F);
    Bytes bytes = startCode(shape.streamId);
    // The length counts everything behind the length field, header and payload; an MPEG-2 header
    // with a PTS and 5 stuffing bytes is 3 + 5 + 5 = 13 bytes.
    appendLength(bytes, header.size() + shape.payload.size());
    append(bytes, header);
    append(bytes, shape.payload);
    return bytes;
}

Bytes paddingPacket(std::size_t total) {
    Bytes bytes = startCode(0xBE);
    // total includes the 4-byte start code and 2-byte length, so the length field holds total - 6.
    appendLength(bytes, total - 6);
    bytes.insert(bytes.end(), total - 6, 0xFF);
    return bytes;
}

Bytes sequenceHeader(unsigned width, unsigned height, unsigned frameRateCode) {
    Bytes bytes = startCode(kSequenceHeaderCode);
    // Width and height take 12 bits each across three bytes, so 352 by 288 gives 16 01 20; the
    // frame-rate code fills the low nibble of the next byte.
    append(bytes, {static_cast<std::uint8_t>(width >> 4),
                   static_cast<std::uint8_t>((width & 0x0F) << 4 | (height >> 8 & 0x0F)),
                   static_cast<std::uint8_t>(height),
                   static_cast<std::uint8_t>(0x10 | frameRateCode), 0x0F, 0xFF, 0xE0, 0x18});
    return bytes;
}

Bytes sequenceExtension(unsigned widthHigh, unsigned heightHigh) {
    Bytes bytes = startCode(kExtensionCode);
    // The two width bits above the 12 are split between these two bytes, and the two height bits
    // go into the third.
    append(bytes, {0x14, static_cast<std::uint8_t>(0x8A | widthHigh >> 1),
                   static_cast<std::uint8_t>((widthHigh & 1) << 7 | (heightHigh & 3) << 5), 0x01,
                   0x10, 0x80});
    return bytes;
}

Bytes pictureHeader(unsigned codingType) {
    Bytes bytes = startCode(kPictureCode);
    // The coding type sits at bits 5 to 3 of the second byte, behind a temporal reference of 0.
    append(bytes, {0x00, static_cast<std::uint8_t>(codingType << 3 | 0x07), 0xFF, 0xF8});
    return bytes;
}

Bytes audioFrameHeader() {
    return {0xFF, 0xFD, 0xB0, 0x04};
}

std::vector<AccessUnit> videoUnits(const VideoShape& shape) {
    // An unknown frame-rate code falls back to 25/1; picture i gets firstPts + i * ticks, and no
    // DTS is set.
    const std::int64_t ticks =
        pictureTicks(frameRateOf(shape.frameRateCode).value_or(FrameRate{25, 1}));
    std::vector<AccessUnit> units;
    for (int i = 0; i < shape.pictures; ++i) {
        AccessUnit unit{.bytes = {}, .pts = shape.firstPts + i * ticks, .dts = {}};
        // Pictures 0, 12, 24 and so on get the sequence header, which holds only the low 12 bits
        // of each dimension; the MPEG-2 extension carries the bits above them.
        if (i % 12 == 0 && shape.withSequenceHeader) {
            append(unit.bytes, sequenceHeader(shape.width & 0x0FFF, shape.height & 0x0FFF,
                                              shape.frameRateCode));
            if (shape.mpeg2)
                append(unit.bytes, sequenceExtension(shape.width >> 12, shape.height >> 12));
        }
        // Coding type 1 opens each group of twelve, and 2 marks the rest.
        append(unit.bytes, pictureHeader(i % 12 == 0 ? 1 : 2));
        append(unit.bytes, startCode(0x01)); // the first slice
        appendFiller(unit.bytes, shape.pictureSize, static_cast<std::size_t>(i));
        units.push_back(std::move(unit));
    }
    return units;
}

std::vector<AccessUnit> audioUnits(int frames, std::int64_t firstPts) {
    // The frame duration is rounded down by integer division, and frame i is stamped firstPts + i
    // times it.
    constexpr std::int64_t kFrameTicks = 1152 * kClockHz / 44100;
    std::vector<AccessUnit> units;
    for (int i = 0; i < frames; ++i) {
        AccessUnit unit{.bytes = audioFrameHeader(), .pts = firstPts + i * kFrameTicks, .dts = {}};
        // Each frame is 731 bytes: the 4-byte header and 727 filler bytes.
        appendFiller(unit.bytes, 731 - 4, static_cast<std::size_t>(i));
        units.push_back(std::move(unit));
    }
    return units;
}

namespace {
// Where the muxer stands in one elementary stream.
struct Cursor {
    // Refers to the caller's units, which must outlive the cursor.
    const std::vector<AccessUnit>& units;
    std::uint8_t streamId;
    std::size_t unit = 0;
    std::size_t offset = 0; // into units[unit]
    bool done() const { return unit >= units.size(); }
    std::size_t bytesLeft() const {
        std::size_t left = 0;
        for (std::size_t i = unit; i < units.size(); ++i)
            left += units[i].bytes.size();
        // Walks every remaining unit on each call and subtracts the part of the current unit that
        // is already taken.
        return left - offset;
    }
};

Bytes sectorOf(Cursor& cursor, bool mpeg2, std::int64_t scr) {
    Bytes sector = mpeg2 ? mpeg2PackHeader(scr) : mpeg1PackHeader(scr);
    constexpr std::size_t kStampRoom = 10; // PTS and DTS, or stuffing in their place
    // Each packet reserves 10 bytes for stamps whether it carries them or not, so the payload room
    // depends only on the pack header: for MPEG-1, 2324 - 12 - 16 = 2296.
    const std::size_t fixedHeader = 6 + (mpeg2 ? 3 : 0) + kStampRoom;
    const std::size_t room = kPayloadSize - sector.size() - fixedHeader;
    std::size_t take = std::min(room, cursor.bytesLeft());
    // A leftover of 1 to 5 bytes cannot hold a padding packet, which needs 6, so take shrinks to
    // leave exactly 6: with 2293 bytes left in MPEG-1, take drops from 2293 to 2290.
    if (const std::size_t left = room - take; left > 0 && left < 6)
        take -= 6 - left; // room for a padding packet behind
    PacketShape shape{.streamId = cursor.streamId, .payload = {}, .mpeg2 = mpeg2};
    // The stamps of the first unit that begins inside this packet.
    const std::size_t toNextUnit =
        cursor.offset == 0 ? 0 : cursor.units[cursor.unit].bytes.size() - cursor.offset;
    const std::size_t beginning = cursor.unit + (cursor.offset == 0 ? 0 : 1);
    if (toNextUnit < take && beginning < cursor.units.size()) {
        shape.pts = cursor.units[beginning].pts;
        shape.dts = cursor.units[beginning].dts;
    }
    // Stuffing fills the reserved 10 bytes exactly: MPEG-1 without stamps gets 9 stuffing bytes
    // plus its 0x0F, and 5 with a PTS; the MPEG-2 header-data length always comes out 10.
    const std::size_t stampBytes = shape.dts ? 10 : shape.pts ? 5 : mpeg2 ? 0 : 1;
    shape.stuffing = kStampRoom - stampBytes;
    // One packet may span several units, and the cursor moves past each unit it finishes.
    for (std::size_t n = 0; n < take;) {
        const Bytes& unit = cursor.units[cursor.unit].bytes;
        const std::size_t part = std::min(take - n, unit.size() - cursor.offset);
        shape.payload.insert(shape.payload.end(),
                             unit.begin() + static_cast<std::ptrdiff_t>(cursor.offset),
                             unit.begin() + static_cast<std::ptrdiff_t>(cursor.offset + part));
        n += part;
        cursor.offset += part;
        if (cursor.offset == unit.size()) {
            ++cursor.unit;
            cursor.offset = 0;
        }
    }
    append(sector, packet(shape));
    // When take equals room nothing is left over, and no padding is added.
    if (sector.size() < kPayloadSize)
        append(sector, paddingPacket(kPayloadSize - sector.size()));
    if (sector.size() != kPayloadSize)
        throw std::logic_error("a muxed sector must be one whole payload");
    return sector;
}
} // namespace

std::vector<Bytes> muxedPayloads(const std::vector<AccessUnit>& video,
                                 const std::vector<AccessUnit>& audio, const char* order,
                                 bool mpeg2) {
    Cursor videoCursor{.units = video, .streamId = 0xE0};
    Cursor audioCursor{.units = audio, .streamId = 0xC0};
    const std::string pattern(order);
    std::vector<Bytes> sectors;
    // Sector i takes the stream named by order's character i modulo its length, any character but
    // 'A' meaning video, so "AVV" gives audio, video, video, audio; the loop ends once both
    // cursors are done.
    for (std::size_t i = 0; !videoCursor.done() || !audioCursor.done(); ++i) {
        Cursor* cursor = pattern[i % pattern.size()] == 'A' ? &audioCursor : &videoCursor;
        if (cursor->done())
            cursor = cursor == &audioCursor ? &videoCursor : &audioCursor;
        // The SCR grows by 1200 per sector, starting at 0.
        sectors.push_back(sectorOf(*cursor, mpeg2, static_cast<std::int64_t>(i) * 1200));
    }
    return sectors;
}

Bytes joined(const std::vector<Bytes>& parts) {
    Bytes all;
    for (const Bytes& part : parts)
        append(all, part);
    return all;
}

} // namespace tarnwick::testing
