// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The reader on synthetic program streams, one pack a sector as on a Video CD: what a run shows,
// how long it plays, wherever sectors cut its headers, and what bogus bytes cost it.
#include "mpeg/stream_facts_reader.h"
#include "mpeg_stream_builder.h"
#include "scan/log_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::VideoShape;

constexpr std::int64_t kSector = 2352; // input offsets step by raw sectors
constexpr std::int64_t kSecond = kClockHz;

std::vector<Bytes> videoRun(const VideoShape& shape = {}, int audioFrames = 0) {
    return testing::muxedPayloads(testing::videoUnits(shape),
                                  testing::audioUnits(audioFrames, shape.firstPts), "VVA",
                                  shape.mpeg2);
}

StreamFacts factsOf(const std::vector<Bytes>& payloads,
                    std::span<const std::int64_t> entryPoints = {}) {
    StreamFactsReader reader(entryPoints);
    for (std::size_t i = 0; i < payloads.size(); ++i)
        reader.add(payloads[i], static_cast<std::int64_t>(i) * kSector);
    return reader.facts();
}

// The stamps the packet of one muxed sector carries, read by the header parser.
std::optional<std::int64_t> ptsIn(const Bytes& payload) {
    const SystemParse pack = parseSystemUnit(payload);
    return parseSystemUnit(std::span(payload).subspan(pack.unit.length)).unit.pts;
}

void expectSameFacts(const StreamFacts& got, const StreamFacts& expected) {
    EXPECT_EQ(got.kind, expected.kind);
    EXPECT_EQ(got.mpegVersion, expected.mpegVersion);
    EXPECT_EQ(got.width, expected.width);
    EXPECT_EQ(got.height, expected.height);
    EXPECT_EQ(got.frameRate, expected.frameRate);
    EXPECT_EQ(got.pictures, expected.pictures);
    EXPECT_EQ(got.playTime, expected.playTime);
    EXPECT_EQ(got.firstDamageAt(), expected.firstDamageAt());
    EXPECT_EQ(got.chapters, expected.chapters);
}

struct RunCase {
    const char* name;
    VideoShape video;
    int audioFrames;
    StreamFacts::Kind kind;
    unsigned width, height;
    FrameRate frameRate;
    std::int64_t playTicks;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class RunFacts : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunFacts, FromItsHeaders) {
    const RunCase& c = GetParam();
    const StreamFacts facts = factsOf(videoRun(c.video, c.audioFrames));
    EXPECT_EQ(facts.kind, c.kind);
    EXPECT_EQ(facts.width, c.width);
    EXPECT_EQ(facts.height, c.height);
    EXPECT_EQ(facts.frameRate, c.frameRate);
    if (c.kind != StreamFacts::Kind::unknown) {
        EXPECT_EQ(facts.mpegVersion, c.kind == StreamFacts::Kind::audioOnly ? 0
                                     : c.video.mpeg2                        ? 2
                                                                            : 1);
    }
    EXPECT_EQ(facts.playTime.count(), c.playTicks);
}

using Kind = StreamFacts::Kind;

INSTANTIATE_TEST_SUITE_P(
    Streams, RunFacts,
    ::testing::Values(
        // From the first picture to the end of the last: 25 pictures of 1/25 s.
        RunCase{"Mpeg1Pal", {}, 40, Kind::video, 352, 288, {25, 1}, kSecond},
        RunCase{"Mpeg1NtscFilm",
                {.width = 352, .height = 240, .frameRateCode = 1, .pictures = 48},
                0,
                Kind::video,
                352,
                240,
                {24000, 1001},
                48 * 3754},
        RunCase{"Mpeg2Svcd",
                {.mpeg2 = true, .width = 480, .height = 576, .pictures = 50},
                80,
                Kind::video,
                480,
                576,
                {25, 1},
                2 * kSecond},
        // A sequence extension carries the size's bits 12 and 13.
        RunCase{"Mpeg2SizeFromTheExtension",
                {.mpeg2 = true, .width = 0x2000 | 720, .height = 0x1000 | 576, .pictures = 3},
                0,
                Kind::video,
                0x2000 | 720,
                0x1000 | 576,
                {25, 1},
                3 * 3600},
        RunCase{"OnePictureIsAStill",
                {.pictures = 1, .pictureSize = 20000},
                0,
                Kind::still,
                352,
                288,
                {25, 1},
                3600},
        RunCase{"Mpeg2Still",
                {.mpeg2 = true, .width = 704, .height = 576, .pictures = 1},
                0,
                Kind::still,
                704,
                576,
                {25, 1},
                3600},
        // Pictures without a sequence header show nothing a player could decode.
        RunCase{"NoSequenceHeader", {.withSequenceHeader = false}, 40, Kind::unknown, 0, 0, {}, 0},
        // The clock's 33 bits turn over in the middle of the run.
        RunCase{"StampsTurnOver",
                {.pictures = 50, .firstPts = (std::int64_t{1} << 33) - kSecond},
                0,
                Kind::video,
                352,
                288,
                {25, 1},
                2 * kSecond}),
    [](const auto& info) { return std::string(info.param.name); });

// Audio frames of 1152 samples at 44.1 kHz: from the first to the end of the last stamped one.
TEST(RunFacts, AudioOnlyPlaysByTheAudioStamps) {
    const std::vector<Bytes> sectors = videoRun({.pictures = 0}, 100);
    std::int64_t last = 0;
    for (const Bytes& sector : sectors)
        last = ptsIn(sector).value_or(last);
    const StreamFacts facts = factsOf(sectors);
    EXPECT_EQ(facts.kind, Kind::audioOnly);
    EXPECT_EQ(facts.playTime.count(), last - 90'000 + 2351);
    EXPECT_GT(facts.playTime.count(), 97 * 2351);
}

TEST(RunFacts, NothingOfMpegIsUnknown) {
    StreamFactsReader reader;
    reader.add(Bytes(2324, 0x00), 0);
    reader.add(Bytes(2324, 0x47), kSector);
    EXPECT_EQ(reader.facts().kind, Kind::unknown);
    EXPECT_FALSE(factsLine(reader.facts()));
}

// Headers, start codes and the header bytes behind them may be cut anywhere by a sector's end:
// however the bytes come, the facts are those read from whole sectors.
TEST(CutHeaders, FactsDoNotDependOnWhereTheBytesAreCut) {
    const std::vector<Bytes> sectors =
        videoRun({.mpeg2 = true, .pictures = 12, .pictureSize = 900}, 30);
    const StreamFacts whole = factsOf(sectors);
    ASSERT_EQ(whole.kind, Kind::video);
    const Bytes stream = testing::joined(sectors);
    for (const std::size_t piece : {1u, 2u, 3u, 5u, 13u, 1000u, 2048u, 4001u}) {
        SCOPED_TRACE(piece);
        StreamFactsReader reader;
        // The first piece must show the pack a lost reader waits for.
        reader.add(std::span(stream).first(4), 0);
        for (std::size_t at = 4; at < stream.size(); at += piece)
            reader.add(std::span(stream).subspan(at, std::min(piece, stream.size() - at)),
                       static_cast<std::int64_t>(at));
        expectSameFacts(reader.facts(), whole);
    }
}

// A packet that claims more bytes than its sector holds takes the packs behind it for its
// payload; a header longer than its packet is refused. Either way the reader finds the next
// pack at a sector's start, and only the pictures inside are missed.
TEST(BogusLengths, CostOnlyTheSectorsTheyCover) {
    const VideoShape shape{.pictures = 50};
    const std::vector<Bytes> sound = videoRun(shape);
    const StreamFacts intact = factsOf(sound);
    struct Bogus {
        const char* name;
        std::uint8_t lengthHigh, lengthLow;
    };
    for (const Bogus& bogus :
         {Bogus{"past its sector", 0xFF, 0xFF}, Bogus{"shorter than its header", 0x00, 0x03},
          Bogus{"empty", 0x00, 0x00}}) {
        SCOPED_TRACE(bogus.name);
        std::vector<Bytes> damaged = sound;
        Bytes& sector = damaged[10];
        sector[12 + 4] = bogus.lengthHigh; // the video packet behind the pack header
        sector[12 + 5] = bogus.lengthLow;
        const StreamFacts facts = factsOf(damaged);
        EXPECT_EQ(facts.kind, Kind::video);
        EXPECT_EQ(facts.width, 352u);
        EXPECT_EQ(facts.playTime, intact.playTime);
        EXPECT_LE(facts.pictures, intact.pictures);
        EXPECT_GE(facts.pictures, intact.pictures - 2);
    }
}

TEST(BogusLengths, GarbageInsideASectorIsPassedOver) {
    std::vector<Bytes> sectors = videoRun({.pictures = 50});
    const StreamFacts intact = factsOf(sectors);
    std::fill_n(sectors[20].begin() + 12, 30, 0x00); // the packet's header
    std::fill_n(sectors[30].begin(), 4, 0xAA);       // no pack header
    const StreamFacts facts = factsOf(sectors);
    EXPECT_EQ(facts.playTime, intact.playTime);
    EXPECT_GE(facts.pictures, intact.pictures - 4);
}

// The pictures begun before a sector and after it bound the time it plays, counted from the
// first picture the reader saw (damaged sectors hide theirs).
std::pair<std::int64_t, std::int64_t> playBounds(const std::vector<Bytes>& sectors,
                                                 const std::vector<std::size_t>& damaged,
                                                 std::size_t sector, PlayTime end) {
    std::optional<std::int64_t> first;
    std::int64_t before = 0, after = end.count();
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const auto pts = ptsIn(sectors[i]);
        if (!pts || std::ranges::find(damaged, i) != damaged.end())
            continue;
        first = first.value_or(*pts);
        if (i < sector)
            before = *pts - *first;
        if (i > sector) {
            after = *pts - *first;
            break;
        }
    }
    return {before - 3600, after};
}

// Each damaged sector plays between the stamps of the packets around it; the first is the one
// the log names.
TEST(Damage, EachPlaysBetweenTheStampsAroundIt) {
    const std::vector<Bytes> sectors = videoRun({.pictures = 50});
    for (const std::size_t damaged :
         std::vector<std::size_t>{0, 1, 10, 11, 25, sectors.size() - 4}) {
        SCOPED_TRACE(damaged);
        const std::vector<std::size_t> hit{damaged, damaged + 1, damaged + 3};
        StreamFactsReader reader;
        for (std::size_t i = 0; i < sectors.size(); ++i) {
            const auto at = static_cast<std::int64_t>(i) * kSector;
            if (std::ranges::find(hit, i) != hit.end())
                reader.addDamaged(at);
            else
                reader.add(sectors[i], at);
        }
        const StreamFacts facts = reader.facts();
        ASSERT_EQ(facts.damageAt.size(), hit.size());
        EXPECT_EQ(facts.firstDamageAt(), facts.damageAt.front());
        for (std::size_t n = 0; n < hit.size(); ++n) {
            ASSERT_TRUE(facts.damageAt[n]) << n;
            const auto [earliest, latest] = playBounds(sectors, hit, hit[n], facts.playTime);
            EXPECT_GE(facts.damageAt[n]->count(), earliest) << n;
            EXPECT_LE(facts.damageAt[n]->count(), latest) << n;
            if (n > 0) {
                EXPECT_GE(*facts.damageAt[n], *facts.damageAt[n - 1]) << "in stream order";
            }
        }
    }
}

TEST(Damage, UnknownWithoutStamps) {
    StreamFactsReader reader;
    reader.addDamaged(0);
    reader.add(Bytes(2324, 0x11), kSector);
    EXPECT_FALSE(reader.facts().firstDamageAt());
    EXPECT_TRUE(reader.facts().damageAt.empty()) << "nothing is said of a stream not found";
}

// Entry points become chapters: each plays from the first picture stamped at or after its
// sector; one in the empty sectors in front of the stream plays from its start.
TEST(Chapters, EachEntryPlaysFromTheFirstPictureAtOrAfterIt) {
    const std::vector<Bytes> sectors = videoRun({.pictures = 75});
    const std::int64_t runStart = 40 * kSector;
    const std::vector<std::int64_t> entries{runStart - 20 * kSector, runStart + 11 * kSector,
                                            runStart + 30 * kSector + 100, runStart + 62 * kSector};
    StreamFactsReader reader(entries);
    for (std::size_t i = 0; i < sectors.size(); ++i)
        reader.add(sectors[i], runStart + static_cast<std::int64_t>(i) * kSector);
    const StreamFacts facts = reader.facts();

    std::vector<PlayTime> expected{PlayTime{0}};
    for (const std::size_t first : {11u, 31u, 62u}) {
        std::size_t i = first;
        while (!ptsIn(sectors[i]))
            ++i;
        expected.push_back(PlayTime{*ptsIn(sectors[i]) - 90'000});
    }
    EXPECT_EQ(facts.chapters, expected);
}

TEST(Chapters, EntriesBeyondTheRunAreNotItsChapters) {
    const std::vector<Bytes> sectors = videoRun({.pictures = 10});
    const std::vector<std::int64_t> entries{0, 1'000'000'000};
    EXPECT_EQ(factsOf(sectors, entries).chapters, std::vector<PlayTime>{PlayTime{0}});
}

} // namespace
} // namespace tarnwick
