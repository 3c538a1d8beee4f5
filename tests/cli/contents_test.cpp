// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-cli --list, --tracks, --items and --split-chapters on authored discs: the listing
// names the files a scan writes and writes none, a choice writes exactly the files chosen,
// byte for byte, a track's chapters joined are the track, and a number the disc lacks is a
// usage error before anything is written.
#include "cli_under_test.h"
#include "image_builder.h"
#include "report_checks.h"
#include "temp_dir.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::kDiscs;
using testing::kMenuDiscs;
using testing::readFile;
using testing::TempDir;

// Every file a scan of the whole input writes, by name.
std::vector<std::string> wholeScan(const std::string& input, const TempDir& out) {
    testing::scanQuietly({}, input, out / "all");
    return testing::namesIn(out.path().string());
}

TEST(ContentsCli, ListsTheFilesWithoutWritingAny) {
    TempDir out;
    const auto run =
        testing::runToEnd(testing::kCli, {"--list", kMenuDiscs + "/menu.bin", out / "d"});
    // No folder is needed where nothing is written.
    EXPECT_EQ(
        testing::runToEnd(testing::kCli, {"--list", kMenuDiscs + "/menu.bin", out / "missing/d"})
            .status,
        0);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
    const std::vector<std::string> lines = testing::lines(run.out);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Disc: VCD 2.0, album TARNWICK_MENUS, volume MENU, 4 items, 2 tracks");
    EXPECT_EQ(lines[1], out / "d-item0001.mpg" +
                            "  still  00:00:00.04  352x288  23240 bytes  LSN 225, 10 sectors  "
                            "0 chapters");
    EXPECT_NE(run.out.find(out / "d-1.mpg" + "  track  00:00:00.96  352x288  206836 bytes"),
              std::string::npos);
    EXPECT_NE(run.out.find("    chapter 2 at 00:00:00.60, LSN 1228"), std::string::npos);
}

// A listing's report says it lists only, has no outputs, and keeps to the schema.
TEST(ContentsCli, ListingReportHasNoOutputs) {
    TempDir out;
    const std::string report = out / "r.json";
    const auto run = testing::runToEnd(
        testing::kCli, {"--list", "--report=" + report, kMenuDiscs + "/svcd.bin", out / "d"});
    ASSERT_EQ(run.status, 0) << run.err;
    testing::expectValidReports({report});
    const auto json = testing::readReport(report);
    EXPECT_TRUE(json["outputs"].empty());
    EXPECT_EQ(json["options"]["listOnly"], true);
    EXPECT_EQ(json["outcome"]["status"], "finished");
    EXPECT_EQ(json["outcome"]["exitStatus"], 0);
    EXPECT_EQ(testing::namesIn(out.path().string()), std::vector<std::string>{"r.json"});
}

// A batch of listings ends with a line for each input: what it holds, and that nothing was
// written.
TEST(ContentsCli, ListingBatchLinesCountTheFilesListed) {
    const auto run = testing::runToEnd(
        testing::kCli, {"--list", kDiscs + "/karaoke-songs.cue", kDiscs + "/AVSEQ01.DAT"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("karaoke-songs.cue: 2 files listed, 864.5 kB, none written\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("AVSEQ01.DAT: 1 file listed, 206.8 kB, none written\n"),
              std::string::npos)
        << run.err;
}

TEST(ContentsCli, ListingOfNothingExitsAsAScanThatFoundNothing) {
    TempDir out;
    const std::string empty = out / "empty.bin";
    std::filesystem::copy_file(kMenuDiscs + "/still.mpg", empty);
    const auto run = testing::runToEnd(testing::kCli, {"--list", empty, out / "d"});
    EXPECT_EQ(run.status, 3) << run.err;
}

struct ChoiceCase {
    const char* name;
    std::string input;
    std::vector<std::string> options;
    std::vector<std::string> written; // beside "all-", the whole scan's names they equal
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class ChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// Only the files chosen are written, each the same bytes the whole scan writes.
TEST_P(ChoiceTest, WritesExactlyTheChosenFiles) {
    const ChoiceCase& c = GetParam();
    TempDir all;
    TempDir out;
    wholeScan(c.input, all);
    testing::scanQuietly(c.options, c.input, out / "all");
    EXPECT_EQ(testing::namesIn(out.path().string()), c.written);
    for (const std::string& name : c.written)
        EXPECT_EQ(readFile(out / name), readFile(all / name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    AuthoredDiscs, ChoiceTest,
    ::testing::Values(
        ChoiceCase{
            "one_track", kMenuDiscs + "/menu.bin", {"--tracks=2", "--items=none"}, {"all-2.mpg"}},
        ChoiceCase{"items_ranges",
                   kMenuDiscs + "/menu.cue",
                   {"--tracks=none", "--items=1,3,5"},
                   {"all-item0001.mpg", "all-item0003.mpg", "all-item0005.mpg"}},
        ChoiceCase{"toc",
                   kMenuDiscs + "/menu2336.toc",
                   {"--items=2"},
                   {"all-1.mpg", "all-2.mpg", "all-item0002.mpg"}},
        ChoiceCase{"nero",
                   kMenuDiscs + "/menu.nrg",
                   {"--tracks=1", "--items=5"},
                   {"all-1.mpg", "all-item0005.mpg"}},
        ChoiceCase{
            "svcd", kMenuDiscs + "/svcd2336.bin", {"--tracks=1", "--items=none"}, {"all-1.mpg"}},
        ChoiceCase{"vcd11", kDiscs + "/vcd11.bin", {"--tracks=2"}, {"all-2.mpg"}},
        ChoiceCase{"without_tables", kDiscs + "/AVSEQ01.DAT", {"--tracks=1"}, {"all.mpg"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each chapter is its own file and run; joined in order they are the track, byte for byte.
TEST(ContentsCli, ChaptersJoinedAreTheTrack) {
    const struct {
        std::string input;
        unsigned chapters; // of track 1; track 2 has one entry
    } cases[] = {{kMenuDiscs + "/menu.bin", 2},
                 {kMenuDiscs + "/menu2336.toc", 2},
                 {kDiscs + "/karaoke-songs.bin", 4},
                 {kDiscs + "/karaoke-songs.cue", 4}};
    for (const auto& c : cases) {
        TempDir all;
        TempDir out;
        wholeScan(c.input, all);
        const auto run =
            testing::scanQuietly({"--split-chapters", "--items=none"}, c.input, out / "all");
        std::vector<std::string> names;
        Bytes joined;
        for (unsigned chapter = 1; chapter <= c.chapters; ++chapter) {
            names.push_back("all-1-chapter0" + std::to_string(chapter) + ".mpg");
            const Bytes bytes = readFile(out / names.back());
            EXPECT_FALSE(bytes.empty()) << names.back();
            joined.insert(joined.end(), bytes.begin(), bytes.end());
            EXPECT_NE(run.out.find("--- Track  1, chapter  " + std::to_string(chapter) + " ---\n"),
                      std::string::npos);
        }
        names.push_back("all-2.mpg");
        EXPECT_EQ(testing::namesIn(out.path().string()), names) << c.input;
        EXPECT_EQ(joined, readFile(all / "all-1.mpg")) << c.input;
        EXPECT_EQ(readFile(out / "all-2.mpg"), readFile(all / "all-2.mpg")) << c.input;
    }
}

// A chapter's output in the report: its kind, track and chapter.
TEST(ContentsCli, ReportNamesChapters) {
    TempDir out;
    const std::string report = out / "r.json";
    testing::scanQuietly({"--split-chapters", "--tracks=1", "--items=none", "--report=" + report},
                         kMenuDiscs + "/menu.bin", out / "d");
    testing::expectValidReports({report});
    const auto json = testing::readReport(report);
    ASSERT_EQ(json["outputs"].size(), 2u);
    EXPECT_EQ(json["reportFormat"], 2);
    EXPECT_EQ(json["outputs"][1]["kind"], "chapter");
    EXPECT_EQ(json["outputs"][1]["number"], 1);
    EXPECT_EQ(json["outputs"][1]["chapter"], 2);
    // Each run left out is named once, as not selected, and is no failure.
    std::vector<std::string> leftOut;
    for (const auto& run : json["outcome"]["missing"]) {
        EXPECT_EQ(run["reason"], "notSelected") << run;
        leftOut.push_back(run["kind"].get<std::string>() + " " + run["number"].dump());
    }
    EXPECT_EQ(leftOut,
              (std::vector<std::string>{"item 1", "item 2", "item 3", "item 5", "track 2"}));
    EXPECT_EQ(json["outcome"]["exitStatus"], 0);
}

// A number the disc lacks stops the input before a file is written, naming what it has.
TEST(ContentsCli, AbsentNumbersAreAUsageError) {
    const struct {
        std::string input;
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {kMenuDiscs + "/menu.bin", {"--tracks=3"}, "has no track 3, its tracks: 1-2"},
        {kMenuDiscs + "/menu.bin", {"--items=4-6"}, "has no item 4,6, its items: 1-3,5"},
        {kDiscs + "/AVSEQ01.DAT", {"--tracks=2"}, "has no track 2, its tracks: 1"},
    };
    for (const auto& c : cases) {
        TempDir out;
        std::vector<std::string> args = c.options;
        args.push_back(c.input);
        args.push_back(out / "d");
        const auto run = testing::runToEnd(testing::kCli, args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(std::filesystem::is_empty(out.path())) << c.message;
    }
}

TEST(ContentsCli, BadListsAreRefused) {
    for (const char* list :
         {"--tracks=0", "--tracks=3-1", "--items=1,", "--items=x", "--tracks="}) {
        const auto run = testing::runToEnd(testing::kCli, {list, kMenuDiscs + "/menu.bin"});
        EXPECT_EQ(run.status, 2) << list;
    }
}

} // namespace
} // namespace tarnwick
