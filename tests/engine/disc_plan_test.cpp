// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The scan of a small synthetic Video CD whose tables place its items and tracks: each comes
// out whole and on its own, whatever its sectors' marks say, and runs found outside the
// tables never reach into them.
#include "image_builder.h"
#include "recording_host.h"
#include "scan/log_lines.h"
#include "scan/target_scan.h"
#include "temp_dir.h"
#include "vcd_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::RecordingHost;
using testing::SectorShape;
using testing::TempDir;

constexpr std::uint8_t kRealTimeVideo = 0x62;
constexpr std::uint8_t kRealTimeEmpty = 0x60;
constexpr std::uint8_t kRealTimeLast = 0xE0;

const SectorShape kTable{.form1Data = Bytes(2048, 0x41)};
const SectorShape kStart{.start = true, .submode = kRealTimeVideo};
const SectorShape kData{.submode = kRealTimeVideo};
const SectorShape kDataLast{.submode = kRealTimeLast};
const SectorShape kEndCode{.end = true, .submode = kRealTimeVideo};
const SectorShape kEmpty{.emptyPayload = true, .submode = kRealTimeEmpty};
const SectorShape kMarginLast{.emptyPayload = true, .submode = kRealTimeLast};
const SectorShape kPregap{.track = 0, .emptyPayload = true, .submode = 0x20};

// LSNs of the disc below.
constexpr int kItem1 = 225, kItem2 = 375, kTrack1 = 825, kChapter = 858, kTrack2 = 1056;
constexpr int kStray = 700; // a start tag in the pregap: no table names it

// The tables at 150 and 151; items 1 (one unit) and 2 (two units, an end code inside it);
// track 1 without an end code, its chapter, and its rear margin; track 2 whose first MPEG
// sector is lost; both behind a 30-sector front margin.
std::vector<SectorShape> discSectors() {
    std::vector<SectorShape> disc(1152, kPregap);
    const auto fill = [&](int from, int to, const SectorShape& shape) {
        std::fill(disc.begin() + from, disc.begin() + to, shape);
    };
    fill(0, 225, kTable);
    disc[150] = {.form1Data = testing::infoSector("VIDEO_CD", testing::bcdAddressOf(kItem1),
                                                  {0x14, 0x1E, 0x3E})};
    disc[151] = {.form1Data =
                     testing::entriesSector("ENTRYVCD", {{0x02, testing::bcdAddressOf(kTrack1)},
                                                         {0x02, testing::bcdAddressOf(kChapter)},
                                                         {0x03, testing::bcdAddressOf(kTrack2)}})};
    fill(kItem1, kItem2, kEmpty);
    disc[kItem1] = kStart;
    disc[kItem1 + 1] = kData;
    disc[kItem1 + 2] = {.end = true, .submode = kRealTimeLast};
    fill(kItem2, 675, kEmpty);
    disc[kItem2] = kStart;
    disc[kItem2 + 1] = kEndCode;
    disc[kItem2 + 2] = kData;
    disc[kItem2 + 3] = kDataLast;
    disc[kStray] = {.start = true, .track = 0};
    fill(kTrack1, kTrack1 + 81, kEmpty);
    fill(kTrack1 + 30, kTrack1 + 36, kData);
    disc[kTrack1 + 30] = kStart;
    disc[kTrack1 + 80] = kMarginLast;
    fill(kTrack2, kTrack2 + 81, kEmpty);
    fill(kTrack2 + 31, kTrack2 + 36, kData);
    disc[kTrack2 + 30] = {.zeroed = true};
    disc[kTrack2 + 35] = kEndCode;
    disc[kTrack2 + 80] = kMarginLast;
    return disc;
}

std::vector<int> lsns(int first, int last) {
    std::vector<int> all(static_cast<std::size_t>(last - first + 1));
    std::iota(all.begin(), all.end(), first);
    return all;
}

struct Scanned {
    RecordingHost host;
    Bytes image;
};

void scan(Scanned& s, const SectorLayout& layout, const TempDir& dir, bool autoEnding,
          std::size_t cutAt = 0) {
    s.image = testing::buildImage(layout, discSectors());
    if (cutAt > 0)
        s.image.resize(cutAt * layout.sectorSize);
    s.host.input = dir / "disc.bin";
    s.host.base = dir / "disc";
    s.host.autoEnd = autoEnding;
    testing::writeFile(s.host.input, s.image);
    s.host.scan(layout);
}

class SyntheticVideoCd : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(SyntheticVideoCd, EachItemAndTrackWholeAndOnItsOwn) {
    const SectorLayout& layout = kLayouts[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const auto S = static_cast<std::int64_t>(layout.sectorSize);
    const bool autoEnding = std::get<1>(GetParam());
    const TempDir dir;
    Scanned s;
    scan(s, layout, dir, autoEnding);

    const std::vector<std::string> expectedLog{
        setupLine(s.host.input, layout.methodLabel), itemLine(1), beginLine(kItem1 * S),
        endLine((kItem1 + 3) * S), itemLine(2), beginLine(kItem2 * S), endLine((kItem2 + 4) * S),
        // The stray start's run ends where track 1's file begins; Auto Ending leaves out the
        // empty sectors that end it.
        trackLine(0), beginLine(kStray * S), endLine((autoEnding ? kStray + 1 : kTrack1) * S),
        trackLine(1), beginLine((kTrack1 + 30) * S), endLine((kTrack1 + 36) * S), trackLine(2),
        beginLine((kTrack2 + 30) * S), endLine((kTrack2 + 36) * S),
        damageLine(1, (kTrack2 + 30) * S), kFinishedLine};
    EXPECT_EQ(s.host.log, expectedLog);

    const auto payloads = [&](int first, int last) {
        return testing::payloadsOf(layout, s.image, lsns(first, last));
    };
    EXPECT_EQ(testing::readFile(dir / "disc-item0001.mpg"), payloads(kItem1, kItem1 + 2));
    EXPECT_EQ(testing::readFile(dir / "disc-item0002.mpg"), payloads(kItem2, kItem2 + 3));
    EXPECT_EQ(testing::readFile(dir / "disc-1.mpg"), payloads(kTrack1 + 30, kTrack1 + 35));
    EXPECT_EQ(testing::readFile(dir / "disc-2.mpg"), payloads(kTrack2 + 30, kTrack2 + 35));

    const std::vector<RunSummary>& runs = s.host.outcome.runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].kind, RunKind::item);
    EXPECT_EQ(runs[0].output, dir / "disc-item0001.mpg");
    EXPECT_EQ(runs[0].firstLsn, kItem1);
    EXPECT_EQ(runs[2].kind, RunKind::track);
    EXPECT_EQ(runs[2].firstLsn, kStray);
    EXPECT_TRUE(runs[2].entryLsns.empty());
    EXPECT_EQ(runs[3].kind, RunKind::track);
    EXPECT_EQ(runs[3].output, dir / "disc-1.mpg");
    EXPECT_EQ(runs[3].firstLsn, kTrack1 + 30);
    EXPECT_EQ(runs[3].entryLsns, (std::vector<std::int64_t>{kTrack1, kChapter}));
    EXPECT_EQ(runs[4].entryLsns, (std::vector<std::int64_t>{kTrack2}));
    // The tables tell where each item and track 1 end, but not where the last track or the
    // stray run do.
    for (std::size_t i : {0, 1, 3})
        EXPECT_EQ(runs[i].cutSectors, 0);
    EXPECT_EQ(runs[2].cutSectors, std::nullopt);
    EXPECT_EQ(runs[4].cutSectors, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SyntheticVideoCd,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == 0 ? "Raw" : "Stripped") +
                                    (std::get<1>(info.param) ? "AutoEnding" : "");
                         });

// The tables place track 1's end at track 2's pregap: an image cut inside track 1 says by how
// much, and track 2, which never begins, is missing.
TEST(SyntheticVideoCd, ACutImageSaysWhatTheRunLacks) {
    const SectorLayout& layout = kLayout2352;
    const auto S = static_cast<std::int64_t>(layout.sectorSize);
    const TempDir dir;
    Scanned s;
    constexpr int kCut = kTrack1 + 33;
    scan(s, layout, dir, false, kCut);
    const std::vector<std::string> tail(s.host.log.end() - 6, s.host.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{trackLine(1), beginLine((kTrack1 + 30) * S),
                                              endLine(kCut * S), cutLine(kTrack2 - 150 - kCut),
                                              missingLine(false, 2), kFinishedLine}));
    ASSERT_EQ(s.host.outcome.missing.size(), 1u);
    EXPECT_EQ(s.host.outcome.missing[0].kind, RunKind::track);
    EXPECT_EQ(s.host.outcome.missing[0].number, 2u);
    ASSERT_FALSE(s.host.outcome.runs.empty());
    EXPECT_EQ(s.host.outcome.runs.back().cutSectors, kTrack2 - 150 - kCut);
    EXPECT_EQ(testing::readFile(dir / "disc-1.mpg"),
              testing::payloadsOf(layout, s.image, lsns(kTrack1 + 30, kCut - 1)));
}

// Sectors without tables are scanned as they always were, whatever Form 1 sectors lie where
// the tables belong: here the disc above without its first 226 sectors.
TEST(SyntheticVideoCd, WithoutTablesTheScanIsAsBefore) {
    std::vector<SectorShape> sectors = discSectors();
    sectors.erase(sectors.begin(), sectors.begin() + 226);
    sectors[16] = sectors[150] = sectors[151] = kTable;
    const SectorLayout& layout = kLayout2352;
    const auto S = static_cast<std::int64_t>(layout.sectorSize);
    const TempDir dir;
    RecordingHost host;
    host.input = dir / "disc.bin";
    host.base = dir / "disc";
    testing::writeFile(host.input, testing::buildImage(layout, sectors));
    host.scan(layout);
    // Item 2's start sector begins a run named by its file number.
    ASSERT_GE(host.log.size(), 3u);
    EXPECT_EQ(host.log[1], trackLine(1));
    EXPECT_EQ(host.log[2], beginLine((kItem2 - 226) * S));
    for (const RunSummary& run : host.outcome.runs)
        EXPECT_NE(run.kind, RunKind::item);
}

} // namespace
} // namespace tarnwick
