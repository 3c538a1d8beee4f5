// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What the engine reports of the runs of an authored disc with menus, and where the sheets
// vcdxbuild writes for it place each data file on the disc.
#include "recording_host.h"
#include "sheet/disc_sheet.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace tarnwick {
namespace {

const std::string kMenuDiscs = TARNWICK_MENU_DISCS;

bool authored() {
    return std::filesystem::exists(kMenuDiscs + "/menu.toc");
}

// (track, index) -> LSN, from a cue sheet's INDEX lines over one image.
std::map<std::pair<int, int>, std::int64_t> cueIndexes(const std::string& cue) {
    std::map<std::pair<int, int>, std::int64_t> indexes;
    std::ifstream in(cue);
    int track = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "TRACK") {
            words >> track;
        } else if (keyword == "INDEX") {
            int index = 0, minutes = 0, seconds = 0, frames = 0;
            char colon = 0;
            words >> index >> minutes >> colon >> seconds >> colon >> frames;
            indexes[{track, index}] = (minutes * 60 + seconds) * 75 + frames;
        }
    }
    return indexes;
}

TEST(MenuDiscRuns, SayWhatEachRunIsWhereItWentAndWhereItLies) {
    if (!authored())
        GTEST_SKIP() << "no authored discs in " << kMenuDiscs;
    const auto indexes = cueIndexes(kMenuDiscs + "/menu.cue");
    const std::int64_t track1 = indexes.at({2, 1});
    const std::int64_t track2 = indexes.at({3, 1});
    const testing::TempDir dir;
    testing::RecordingHost host;
    host.input = kMenuDiscs + "/menu.bin";
    host.base = dir / "menu";
    host.scan(kLayout2352);
    const std::vector<RunSummary>& runs = host.outcome.runs;
    ASSERT_EQ(runs.size(), 6u);

    const std::vector<std::tuple<RunKind, unsigned, std::string, std::int64_t>> expected{
        {RunKind::item, 1, "-item0001.mpg", 225},
        {RunKind::item, 2, "-item0002.mpg", 375},
        {RunKind::item, 3, "-item0003.mpg", 525},
        {RunKind::item, 5, "-item0005.mpg", 825},
        // A track's stream begins behind the 30 empty sectors in front of it.
        {RunKind::track, 1, "-1.mpg", track1 + 30},
        {RunKind::track, 2, "-2.mpg", track2 + 30}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(std::get<2>(expected[i]));
        EXPECT_EQ(runs[i].kind, std::get<0>(expected[i]));
        EXPECT_EQ(runs[i].number, std::get<1>(expected[i]));
        EXPECT_EQ(runs[i].output, host.base + std::get<2>(expected[i]));
        EXPECT_EQ(runs[i].firstLsn, std::get<3>(expected[i]));
        EXPECT_EQ(runs[i].begin, std::get<3>(expected[i]) * 2352);
        EXPECT_EQ(runs[i].cutSectors, 0);
        EXPECT_EQ(runs[i].entryLsns.empty(), runs[i].kind == RunKind::item);
    }
    // Track 1's chapter lies inside its stream; ENTRIES lists its file's start first.
    ASSERT_EQ(runs[4].entryLsns.size(), 2u);
    EXPECT_EQ(runs[4].entryLsns[0], track1);
    EXPECT_GT(runs[4].entryLsns[1], track1 + 30);
    EXPECT_LT(runs[4].entryLsns[1], track1 + 30 + (runs[4].end - runs[4].begin) / 2352);
    EXPECT_EQ(runs[5].entryLsns, std::vector<std::int64_t>{track2});
}

struct SheetCase {
    const char* sheet;
    const char* prefix; // of its data files
};

void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.sheet;
}

class MenuDiscSheet : public ::testing::TestWithParam<SheetCase> {};

// Each data file of the TOC begins where the cue sheet over the whole image says its sectors
// lie: track 1 at LSN 0, each pregap at its track's INDEX 00, each track at its INDEX 01.
TEST_P(MenuDiscSheet, PlacesEachDataFileOnTheDisc) {
    if (!authored())
        GTEST_SKIP() << "no authored discs in " << kMenuDiscs;
    const auto indexes = cueIndexes(kMenuDiscs + "/menu.cue");
    const std::string prefix = kMenuDiscs + "/" + GetParam().prefix;
    const std::map<std::string, std::int64_t> expected{
        {prefix + "_01.img", 0},
        {prefix + "_02_pregap.img", indexes.at({2, 0})},
        {prefix + "_02.img", indexes.at({2, 1})},
        {prefix + "_03_pregap.img", indexes.at({3, 0})},
        {prefix + "_03.img", indexes.at({3, 1})}};
    std::map<std::string, std::int64_t> placed;
    for (const ScanTarget& target : readDiscSheet(kMenuDiscs + "/" + GetParam().sheet)) {
        ASSERT_TRUE(target.firstLsn) << target.path;
        placed[target.path] = *target.firstLsn;
    }
    EXPECT_EQ(placed, expected);
}

INSTANTIATE_TEST_SUITE_P(Tocs, MenuDiscSheet,
                         ::testing::Values(SheetCase{"menu.toc", "menu"},
                                           SheetCase{"menu2336.toc", "menu2336"}),
                         [](const auto& info) {
                             return std::string(
                                 info.param.prefix == std::string("menu") ? "Raw" : "Stripped");
                         });

} // namespace
} // namespace tarnwick
