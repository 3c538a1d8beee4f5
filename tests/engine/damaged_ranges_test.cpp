// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged sectors kept and reported as ranges of neighbours: the same counts as sector by
// sector, and a tail of unreadable sectors costs one entry however long it is.
#include "base/utf8_path.h"
#include "image_builder.h"
#include "recording_host.h"
#include "report/scan_report.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::RecordingHost;
using testing::SectorShape;
using testing::TempDir;

// Expected ranges are written in sectors; the test multiplies each offset by this raw sector size
// to get the byte offset the outcome holds.
constexpr std::int64_t S = testing::kRawSectorSize;

const SectorShape plain{};
const SectorShape start{.start = true};
const SectorShape end{.end = true};
const SectorShape zeroed{.zeroed = true};
const SectorShape badEdc{.edc = testing::Edc::wrong};

// One image built sector by sector, whether Auto Ending is on, and the damaged ranges the scan
// should report.
struct RangeCase {
    const char* name;
    std::vector<SectorShape> sectors;
    bool autoEnd;
    // Offsets count sectors from the image's start; the test turns them into bytes before
    // comparing.
    std::vector<DamagedRange> ranges; // in sectors from the image's start
};

// Lets gtest show a failing case by its name rather than as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class Ranges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(Ranges, NeighboursAreOneRangeCountedSectorBySector) {
    const RangeCase& c = GetParam();
    TempDir dir;
    RecordingHost host;
    host.input = dir / "image.bin";
    host.base = dir / "out";
    host.autoEnd = c.autoEnd;
    testing::writeFile(host.input, testing::buildImage(kLayout2352, c.sectors));
    host.scan(kLayout2352);
    ASSERT_EQ(host.outcome.runs.size(), 1u);
    const RunSummary& run = host.outcome.runs.front();

    // Copied because the test rescales offsets in place to bytes.
    std::vector<DamagedRange> expected = c.ranges;
    std::int64_t sectors = 0;
    nlohmann::json reported = nlohmann::json::array();
    for (DamagedRange& range : expected) {
        // The sector total is summed alongside, so it must match the run's count, the outcome's
        // count and the per-file count below.
        sectors += range.sectors;
        range.offset *= S;
        // The report is expected to list the same ranges in the same order, with byte offsets.
        reported.push_back({{"offset", range.offset}, {"sectors", range.sectors}});
    }
    ASSERT_EQ(run.damage.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(run.damage[i].offset, expected[i].offset) << i;
        EXPECT_EQ(run.damage[i].sectors, expected[i].sectors) << i;
    }
    EXPECT_EQ(run.damagedSectors(), sectors);
    // The outcome's total over all runs, as a host would show it, must agree with the one run's
    // total.
    EXPECT_EQ(host.outcome.damagedSectors(), sectors) << "the hosts' count";
    EXPECT_EQ(host.outcome.damagedSectorsIn(host.outcome.files.front()), sectors);

    const auto report = nlohmann::json::parse(reportDocument(
        {.program = "tarnwick-cli", .request = {.input = host.input}}, host.outcome));
    EXPECT_EQ(report["reportFormat"], 2);
    // Each range in the report also carries a play time, which is dropped so the rest can be
    // compared as a whole.
    nlohmann::json ranges = report["outputs"][0]["runs"][0]["damagedSectors"];
    for (nlohmann::json& range : ranges)
        range.erase("playTime");
    EXPECT_EQ(ranges, reported);
    EXPECT_EQ(report["outputs"][0]["damagedSectorCount"], sectors);
}

// In NeighboursJoin, sectors 1 to 3 are bad, zeroed and bad, so they give one range {1, 3}; in
// ASoundSectorSplits the sound sector 2 splits them into {1, 1} and {3, 2}.
INSTANTIATE_TEST_SUITE_P(
    Scan, Ranges,
    ::testing::Values(
        RangeCase{"None", {start, plain, end}, false, {}},
        RangeCase{"OneSector", {start, badEdc, end}, false, {{1, 1}}},
        RangeCase{"NeighboursJoin", {start, badEdc, zeroed, badEdc, end}, false, {{1, 3}}},
        RangeCase{"ASoundSectorSplits",
                  {start, badEdc, plain, badEdc, badEdc, end},
                  false,
                  {{1, 1}, {3, 2}}},
        RangeCase{"DamagedStartAndEnd",
                  {{.start = true, .edc = testing::Edc::wrong},
                   plain,
                   {.end = true, .edc = testing::Edc::wrong}},
                  false,
                  {{0, 1}, {2, 1}}},
        // Zeroed sectors held back under Auto Ending join the damaged one written before them.
        RangeCase{"HeldZeroedSectorsJoinTheRangeBefore",
                  {start, badEdc, zeroed, zeroed, plain, end},
                  true,
                  {{1, 3}}},
        RangeCase{"HeldZeroedSectorsAfterASoundOne",
                  {start, plain, zeroed, zeroed, badEdc, end},
                  true,
                  {{2, 3}}},
        RangeCase{"HeldZeroedSectorsAtTheEndAreNoRange",
                  {start, badEdc, plain, zeroed, zeroed},
                  true,
                  {{1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An image whose last run goes on over unreadable sectors to its end (a sparse file: zeros):
// every one is written, and they are one range in the outcome and the report.
TEST(Ranges, ZeroTailToTheEndIsOneRange) {
    // Long enough that one report entry for each sector would far pass the size bound checked at
    // the end.
    constexpr std::int64_t kTail = 8'000;
    TempDir dir;
    RecordingHost host;
    host.input = dir / "padded.bin";
    host.base = dir / "out";
    const Bytes head = testing::buildImage(kLayout2352, {start, plain, plain});
    testing::writeFile(host.input, head);
    // Growing the file past the three built sectors fills the rest with zeros, so the image ends
    // with 8,000 unreadable sectors.
    std::filesystem::resize_file(utf8Path(host.input), (3 + kTail) * S);
    host.scan(kLayout2352);
    ASSERT_EQ(host.outcome.runs.size(), 1u);
    const RunSummary& run = host.outcome.runs.front();
    // Every sector of the tail is written to the run, not dropped.
    EXPECT_EQ(run.sectors, 3 + kTail);
    ASSERT_EQ(run.damage.size(), 1u);
    // The range begins just after the three built sectors: byte 3 × S.
    EXPECT_EQ(run.damage.front().offset, 3 * S);
    EXPECT_EQ(run.damage.front().sectors, kTail);
    EXPECT_EQ(host.outcome.damagedSectors(), kTail);
    // The whole tail is logged as one damage line.
    EXPECT_EQ(host.log.at(4), damageLine(kTail, 3 * S));
    const std::string report =
        reportDocument({.program = "tarnwick-cli", .request = {.input = host.input}}, host.outcome);
    // 8,000 entries, each holding at least an offset and a count, would take far more than 8,000
    // bytes, so a report this small must hold one range.
    EXPECT_LT(report.size(), 8'000u) << "no entry a sector";
}

} // namespace
} // namespace tarnwick
