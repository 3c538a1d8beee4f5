// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Synthetic MPEG program streams for the header reader's tests and the fuzzer's seeds: the
// headers as ISO/IEC 11172-1/-2 and 13818-1/-2 lay them out, and a muxer that puts one pack
// into every 2324-byte sector payload, as Video CDs do.
#pragma once

#include "image_builder.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwick::testing {

// Five bytes: the 4-bit prefix (0010 PTS alone, 0011 PTS before a DTS, 0001 the DTS), then the
// 33 bits between marker bits.
Bytes timeStampField(std::uint8_t prefix, std::int64_t ticks);

Bytes mpeg1PackHeader(std::int64_t scr);
Bytes mpeg2PackHeader(std::int64_t scr, std::uint8_t stuffing = 0);
Bytes systemHeader(std::size_t bytesBehindLength = 6);

struct PacketShape {
    std::uint8_t streamId = 0xE0;
    Bytes payload = {};
    std::optional<std::int64_t> pts = {};
    std::optional<std::int64_t> dts = {};
    bool mpeg2 = false;       // 13818-1 header form; else 11172-1
    std::size_t stuffing = 0; // MPEG-1: FF bytes before the stamps
};
Bytes packet(const PacketShape& shape);
// A padding packet of `total` bytes, start code included (at least 6).
Bytes paddingPacket(std::size_t total);

Bytes sequenceHeader(unsigned width, unsigned height, unsigned frameRateCode);
Bytes sequenceExtension(unsigned widthHigh = 0, unsigned heightHigh = 0);
Bytes pictureHeader(unsigned codingType);
// MPEG-1 Layer II at 44.1 kHz: 1152 samples a frame.
Bytes audioFrameHeader();

// One access unit of an elementary stream: a picture, or an audio frame, and its stamps.
struct AccessUnit {
    Bytes bytes = {};
    std::int64_t pts = 0;
    std::optional<std::int64_t> dts = {};
};

// A video elementary stream of `pictures` pictures, `pictureSize` bytes each, the first
// shown at firstPts; a sequence header (and extension, for MPEG-2) before every twelfth, the
// first of each group of pictures, as Video CD encoders repeat it.
struct VideoShape {
    bool mpeg2 = false;
    unsigned width = 352;
    unsigned height = 288;
    unsigned frameRateCode = 3; // 25
    int pictures = 25;
    std::size_t pictureSize = 3000;
    std::int64_t firstPts = 90'000;
    bool withSequenceHeader = true;
};
std::vector<AccessUnit> videoUnits(const VideoShape& shape);
// Layer II frames of 731 bytes from firstPts on.
std::vector<AccessUnit> audioUnits(int frames, std::int64_t firstPts);

// Sector payloads of 2324 bytes, each one pack: pack header, one packet of the next stream
// in `order` ('V' video, 'A' audio; repeated, a stream that has ended is passed over),
// padding. A packet carries the stamps of the first unit that begins in it.
std::vector<Bytes> muxedPayloads(const std::vector<AccessUnit>& video,
                                 const std::vector<AccessUnit>& audio, const char* order = "V",
                                 bool mpeg2 = false);

Bytes joined(const std::vector<Bytes>& parts);

} // namespace tarnwick::testing
