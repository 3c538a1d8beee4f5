// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Each header read field by field as the standards lay it out: a cut header asks for more, a
// bogus one is refused, and no parse reads past the bytes it is given.
#include "mpeg/mpeg_headers.h"
#include "mpeg_stream_builder.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using testing::Bytes;

// Larger than 2^32, with every field of the 33 bits set somewhere.
constexpr std::int64_t kLateStamp = 0x1'2345'6789;

// length is the whole unit's size in bytes, and payloadAt is where its payload begins. mpegVersion
// and scr are left at 0 for units that are not packs, as in every non-pack case below.
struct SystemCase {
    const char* name;
    Bytes header;
    SystemUnit::Kind kind;
    std::size_t length;
    std::size_t payloadAt;
    std::optional<std::int64_t> pts = {};
    std::optional<std::int64_t> dts = {};
    int mpegVersion = 0;
    std::int64_t scr = 0;
};

void PrintTo(const SystemCase& c, std::ostream* os) {
    *os << c.name;
}

class SystemHeader : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemHeader, ReadsItsFieldsAndAsksForMoreWhenCut) {
    const SystemCase& c = GetParam();
    const SystemParse parsed = parseSystemUnit(c.header);
    ASSERT_EQ(parsed.status, ParseStatus::complete);
    EXPECT_EQ(parsed.unit.kind, c.kind);
    EXPECT_EQ(parsed.unit.length, c.length);
    EXPECT_EQ(parsed.unit.payloadAt, c.payloadAt);
    EXPECT_EQ(parsed.unit.pts, c.pts);
    EXPECT_EQ(parsed.unit.dts, c.dts);
    EXPECT_EQ(parsed.unit.mpegVersion, c.mpegVersion);
    EXPECT_EQ(parsed.unit.scr, c.scr);
    // Cut anywhere before what it needs, it asks for more, and only below the read limit.
    for (std::size_t cut = 0; cut < c.header.size(); ++cut) {
        // Parses only the first cut bytes, so the parser sees a header that ends early.
        const SystemParse part = parseSystemUnit(std::span(c.header).first(cut));
        // A packet's length and stamps lie in its header, so a prefix that already holds the
        // header may complete without its payload; it must then agree with the full parse.
        if (part.status == ParseStatus::complete) {
            EXPECT_EQ(part.unit.length, c.length) << "cut at " << cut;
            EXPECT_EQ(part.unit.pts, c.pts) << "cut at " << cut;
        } else {
            EXPECT_EQ(part.status, ParseStatus::needMore) << "cut at " << cut;
            // Once it holds kSystemReadLimit bytes, the parser must decide instead of asking for
            // more.
            EXPECT_LT(cut, kSystemReadLimit);
        }
    }
}

// Fills the payload with payload bytes of 0x55 before building the packet.
Bytes withPayload(testing::PacketShape shape, std::size_t payload) {
    shape.payload.assign(payload, 0x55);
    return testing::packet(shape);
}

// MPEG-2 pack: 14 header bytes plus 7 of stuffing gives 21. MPEG-1 video packet without stamps: 6
// bytes of start code and length, then 1 marker byte, gives payloadAt 7 and 107 with the payload.
// Video packet with PTS and DTS: 6 + 10 = 16. MPEG-2 case: 6 + 3 + 10 stamp bytes + 4 stuffing =
// 23. MPEG-2 audio without stamps: 6 + 3 = 9.
INSTANTIATE_TEST_SUITE_P(
    Headers, SystemHeader,
    ::testing::Values(
        SystemCase{.name = "Mpeg1Pack",
                   .header = testing::mpeg1PackHeader(kLateStamp),
                   .kind = SystemUnit::Kind::pack,
                   .length = 12,
                   .payloadAt = 12,
                   .mpegVersion = 1,
                   .scr = kLateStamp},
        SystemCase{.name = "Mpeg2PackWithStuffing",
                   .header = testing::mpeg2PackHeader(kLateStamp, 7),
                   .kind = SystemUnit::Kind::pack,
                   .length = 21,
                   .payloadAt = 21,
                   .mpegVersion = 2,
                   .scr = kLateStamp},
        SystemCase{.name = "SystemHeader",
                   .header = testing::systemHeader(9),
                   .kind = SystemUnit::Kind::systemHeader,
                   .length = 15,
                   .payloadAt = 15},
        SystemCase{.name = "EndCode",
                   .header = {0x00, 0x00, 0x01, 0xB9},
                   .kind = SystemUnit::Kind::endCode,
                   .length = 4,
                   .payloadAt = 4},
        SystemCase{.name = "Padding",
                   .header = testing::paddingPacket(2291 + 6),
                   .kind = SystemUnit::Kind::packet,
                   .length = 2297,
                   .payloadAt = 2297},
        SystemCase{.name = "Mpeg1VideoWithoutStamps",
                   .header = withPayload({.streamId = 0xE0}, 100),
                   .kind = SystemUnit::Kind::packet,
                   .length = 107,
                   .payloadAt = 7},
        SystemCase{.name = "Mpeg1AudioPtsAfterStuffingAndBuffer",
                   .header =
                       [] {
                           // 6 bytes of start code and length plus 16 of stuffing put the PTS at
                           // byte 22.
                           Bytes b = withPayload(
                               {.streamId = 0xC0, .pts = kLateStamp, .stuffing = 16}, 10);
                           // Inserting the 2-byte buffer field moves the PTS to 24, so the payload
                           // starts at 24 + 5 = 29 and the packet ends at 29 + 10 = 39.
                           b.insert(b.begin() + 22, {0x40, 0x20}); // STD buffer size
                           // Raises the packet length's low byte by the two inserted bytes,
                           // keeping the length in step with the bytes.
                           b[5] += 2;
                           return b;
                       }(),
                   .kind = SystemUnit::Kind::packet,
                   .length = 39,
                   .payloadAt = 29,
                   .pts = kLateStamp},
        SystemCase{.name = "Mpeg1VideoPtsAndDts",
                   .header = withPayload({.streamId = 0xE3, .pts = 7200, .dts = 3600}, 10),
                   .kind = SystemUnit::Kind::packet,
                   .length = 26,
                   .payloadAt = 16,
                   .pts = 7200,
                   .dts = 3600},
        SystemCase{
            .name = "Mpeg2VideoPtsAndDtsWithStuffing",
            .header = withPayload(
                {.streamId = 0xE0, .pts = kLateStamp, .dts = 1, .mpeg2 = true, .stuffing = 4}, 10),
            .kind = SystemUnit::Kind::packet,
            .length = 33,
            .payloadAt = 23,
            .pts = kLateStamp,
            .dts = 1},
        SystemCase{.name = "Mpeg2AudioWithoutStamps",
                   .header = withPayload({.streamId = 0xC0, .mpeg2 = true}, 10),
                   .kind = SystemUnit::Kind::packet,
                   .length = 19,
                   .payloadAt = 9}),
    [](const auto& info) { return std::string(info.param.name); });

struct BogusCase {
    const char* name;
    Bytes bytes;
};

void PrintTo(const BogusCase& c, std::ostream* os) {
    *os << c.name;
}

class BogusSystemHeader : public ::testing::TestWithParam<BogusCase> {};

TEST_P(BogusSystemHeader, IsRefused) {
    EXPECT_EQ(parseSystemUnit(GetParam().bytes).status, ParseStatus::invalid);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, BogusSystemHeader,
    ::testing::Values(BogusCase{"NoStartCode", {0x00, 0x01, 0x01, 0xBA}},
                      BogusCase{"NoStartCodeSeenEarly", {0x00, 0x02}},
                      BogusCase{"VideoStartCode", {0x00, 0x00, 0x01, 0xB3, 0x16, 0x01, 0x20, 0x13}},
                      BogusCase{"PackOfNeitherForm",
                                [] {
                                    Bytes b = testing::mpeg1PackHeader(0);
                                    // 0x80 begins with the bits 10; an MPEG-1 pack starts 0010
                                    // there and an MPEG-2 pack starts 01, so this matches neither.
                                    b[4] = 0x80;
                                    return b;
                                }()},
                      BogusCase{"HeaderLongerThanItsPacket",
                                [] {
                                    Bytes b =
                                        withPayload({.streamId = 0xE0, .pts = 1, .dts = 1}, 0);
                                    b[5] = 8; // the stamps need 10 bytes
                                    return b;
                                }()},
                      BogusCase{"Mpeg1StuffingPastSixteen",
                                withPayload({.streamId = 0xC0, .stuffing = 17}, 4)},
                      BogusCase{"Mpeg1NoStampsMarker",
                                [] {
                                    Bytes b = withPayload({.streamId = 0xE0}, 4);
                                    // With no stuffing, byte 6 is the marker an MPEG-1 packet
                                    // without stamps needs; 0x1F is not that marker.
                                    b[6] = 0x1F;
                                    return b;
                                }()},
                      BogusCase{"Mpeg2StampsOutsideHeaderData",
                                [] {
                                    Bytes b =
                                        withPayload({.streamId = 0xE0, .pts = 1, .mpeg2 = true}, 4);
                                    b[8] = 4; // five bytes of PTS in four of header data
                                    return b;
                                }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoHeader, SequenceHeaderGivesSizeAndFrameRate) {
    const Bytes header = testing::sequenceHeader(720, 576, 3);
    // subspan(4) skips the start code, so the parser gets only the header's body; rate code 3
    // means 25 frames a second.
    const auto sequence = parseSequenceHeader(std::span(header).subspan(4));
    ASSERT_TRUE(sequence);
    EXPECT_EQ(sequence->width, 720u);
    EXPECT_EQ(sequence->height, 576u);
    EXPECT_EQ(sequence->frameRate, (FrameRate{25, 1}));
    // Codes 0 and 9 to 15 are not frame rates, a width of 0 is refused, and 3 bytes are too few
    // for the header.
    for (const unsigned reserved : {0u, 9u, 15u}) {
        const Bytes bogus = testing::sequenceHeader(720, 576, reserved);
        EXPECT_FALSE(parseSequenceHeader(std::span(bogus).subspan(4))) << reserved;
    }
    const Bytes empty = testing::sequenceHeader(0, 576, 3);
    EXPECT_FALSE(parseSequenceHeader(std::span(empty).subspan(4)));
    EXPECT_FALSE(parseSequenceHeader(std::span(header).subspan(4, 3)));
}

TEST(VideoHeader, SequenceExtensionGivesTheSizesHighBits) {
    const Bytes extension = testing::sequenceExtension(3, 1);
    const auto parsed = parseSequenceExtension(std::span(extension).subspan(4));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->widthHigh, 3u);
    EXPECT_EQ(parsed->heightHigh, 1u);
    Bytes other = extension;
    other[4] = 0x24; // extension id 2: a sequence display extension
    EXPECT_FALSE(parseSequenceExtension(std::span(other).subspan(4)));
}

TEST(VideoHeader, PictureTypesOneToFourOnly) {
    // Types 1 to 4 are the I, P, B and D pictures; 0 and 5 to 7 must be refused.
    for (unsigned type = 0; type < 8; ++type) {
        const Bytes header = testing::pictureHeader(type);
        const auto parsed = parsePictureType(std::span(header).subspan(4));
        EXPECT_EQ(parsed.has_value(), type >= 1 && type <= 4) << type;
    }
}

TEST(VideoHeader, EveryFrameRateCodeHasItsLabelAndPictureLength) {
    struct Rate {
        unsigned code;
        const char* label;
        std::int64_t ticks;
    };
    // Ticks are of the 90 kHz clock, rounded to the nearest tick. 90000 / 25 = 3600, 90000 * 1001
    // / 24000 = 3753.75 gives 3754, and 1501.5 for 59.94 rounds up to 1502.
    for (const Rate& rate :
         {Rate{1, "23.976", 3754}, Rate{2, "24", 3750}, Rate{3, "25", 3600}, Rate{4, "29.97", 3003},
          Rate{5, "30", 3000}, Rate{6, "50", 1800}, Rate{7, "59.94", 1502}, Rate{8, "60", 1500}}) {
        const auto frameRate = frameRateOf(rate.code);
        ASSERT_TRUE(frameRate) << rate.code;
        EXPECT_STREQ(frameRateLabel(*frameRate), rate.label);
        EXPECT_EQ(pictureTicks(*frameRate), rate.ticks) << rate.label;
    }
    // An unknown frame rate gets an empty label rather than a null pointer.
    EXPECT_STREQ(frameRateLabel({12, 1}), "");
}

TEST(AudioHeader, FrameLengthFromLayerAndSampleRate) {
    struct Frame {
        Bytes header;
        std::optional<std::int64_t> ticks;
    };
    for (const Frame& frame : {
             // Ticks are samples per frame times 90000 over the sample rate. Layer II's 1152
             // samples at 44.1 kHz give 2351.02, so 2351, and 2160 at 48 kHz. Layer I's 384
             // samples at 48 kHz give 720.
             Frame{{0xFF, 0xFD, 0xB0, 0x04}, 2351},         // MPEG-1 Layer II, 44.1 kHz
             Frame{{0xFF, 0xFD, 0xB4, 0x04}, 2160},         // MPEG-1 Layer II, 48 kHz
             Frame{{0xFF, 0xFF, 0xB4, 0x04}, 720},          // MPEG-1 Layer I, 48 kHz
             Frame{{0xFF, 0xF3, 0x84, 0x04}, 2160},         // MPEG-2 Layer III, 24 kHz: 576 samples
             Frame{{0xFF, 0xED, 0xB0, 0x04}, std::nullopt}, // reserved version
             Frame{{0xFF, 0xF9, 0xB0, 0x04}, std::nullopt}, // reserved layer
             Frame{{0xFF, 0xFD, 0xF0, 0x04}, std::nullopt}, // bad bit rate
             Frame{{0xFF, 0xFD, 0xBC, 0x04}, std::nullopt}, // reserved sample rate
             Frame{{0xFF, 0x1D, 0xB0, 0x04}, std::nullopt}, // no sync
         })
        EXPECT_EQ(audioFrameTicks(frame.header), frame.ticks);
    // Three bytes are one short of a header, so no length is given.
    EXPECT_FALSE(audioFrameTicks(std::vector<std::uint8_t>{0xFF, 0xFD, 0xB0}));
}

} // namespace
} // namespace tarnwick
