// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-cli end to end on discs with menus: every segment item and track comes out as its
// own file, byte for byte, from every kind of input, with Auto Ending off and on; and from
// copies whose tables, first sector or end code are damaged, or that are cut short.
#include "child_process.h"
#include "cli_under_test.h"
#include "disc/sector_layout.h"
#include "image_builder.h"
#include "temp_dir.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::kMenuDiscs;
using testing::TempDir;

enum class Kind { item, track };

struct ExpectedRun {
    Kind kind;
    unsigned number;
    const char* stream; // the authored stream the output must equal
    // When set, the input ends inside the run: it holds this many sectors of the stream, and
    // the Cut line counts the rest of the stream and the empty sectors behind it.
    std::optional<std::int64_t> sectorsHeld = std::nullopt;
    std::int64_t emptySectorsCut = 0;
    std::int64_t damagedSectors = 0;
    // Counted from the run's first sector; -1 stands for its last.
    std::int64_t firstDamagedSector = 0;
};

struct MenuDiscCase {
    const char* name;
    const char* input;
    const char* method; // the layout's label in the log
    std::vector<ExpectedRun> runs;
    std::vector<std::string> options = {};
    int exitStatus = 0; // 4: the input was cut
    // Zero (unreadable) sectors added behind the image, as a copy padded to its end: the last
    // track's span runs over them, yet they are no run.
    std::int64_t zeroTailSectors = 0;
};

void PrintTo(const MenuDiscCase& c, std::ostream* os) {
    *os << c.name;
}

struct LoggedRun {
    Kind kind = Kind::track;
    unsigned number = 0;
    std::int64_t begin = -1;
    std::int64_t end = -1;
    std::string cut;    // the Cut line, empty when there is none
    std::string damage; // the damage line, empty when there is none
};

std::optional<LoggedRun> headingOf(const std::string& line) {
    LoggedRun run;
    if (std::sscanf(line.c_str(), "--- Item %u ---", &run.number) == 1) {
        run.kind = Kind::item;
        return run;
    }
    if (std::sscanf(line.c_str(), "--- Track %u ---", &run.number) == 1)
        return run;
    return std::nullopt;
}

// The runs between the set-up lines (one for each data file of a sheet) and "Finished";
// nullopt when a line does not fit.
std::optional<std::vector<LoggedRun>> loggedRuns(const std::vector<std::string>& log) {
    std::vector<LoggedRun> runs;
    for (std::size_t i = 0; i + 1 < log.size(); ++i) {
        if (log[i].starts_with("Processing "))
            continue;
        std::optional<LoggedRun> run = headingOf(log[i]);
        if (!run || i + 3 >= log.size() ||
            std::sscanf(log[i + 1].c_str(), "> MPEG data Begin at %" SCNd64 " Bytes",
                        &run->begin) != 1 ||
            std::sscanf(log[i + 2].c_str(), "> MPEG data End at %" SCNd64 " Bytes", &run->end) != 1)
            return std::nullopt;
        i += 2;
        // Behind the End line: the Cut line, what the run shows, its chapters, its damage.
        for (; i + 2 < log.size() && log[i + 1].starts_with("> "); ++i) {
            if (log[i + 1].starts_with("> Cut: "))
                run->cut = log[i + 1];
            if (log[i + 1].starts_with("> Damaged sectors: "))
                run->damage = log[i + 1];
        }
        runs.push_back(*run);
    }
    return runs;
}

std::string outputSuffix(const ExpectedRun& run) {
    if (run.kind == Kind::track)
        return "-" + std::to_string(run.number) + ".mpg";
    char name[32];
    std::snprintf(name, sizeof name, "-item%04u.mpg", run.number);
    return name;
}

std::int64_t sectorsOf(const std::string& stream) {
    return static_cast<std::int64_t>(std::filesystem::file_size(kMenuDiscs + "/" + stream) /
                                     kPayloadSize);
}

class MenuDisc : public ::testing::TestWithParam<std::tuple<MenuDiscCase, bool>> {};

TEST_P(MenuDisc, EveryItemAndTrackAsItsOwnFile) {
    const MenuDiscCase& c = std::get<0>(GetParam());
    TempDir dir;
    std::vector<std::string> args = c.options;
    if (std::get<1>(GetParam()))
        args.push_back("--auto-ending");
    std::string input = kMenuDiscs + "/" + c.input;
    if (c.zeroTailSectors > 0) {
        const std::string padded = dir / c.input;
        std::filesystem::copy_file(input, padded);
        const std::uintmax_t size = std::filesystem::file_size(padded);
        const std::uintmax_t sector = size % 2352 == 0 ? 2352 : 2336;
        std::filesystem::resize_file(padded, size + static_cast<std::uintmax_t>(c.zeroTailSectors) *
                                                        sector);
        input = padded;
    }
    args.push_back(input);
    args.push_back(dir / "menu");
    const testing::Finished run = testing::runToEnd(testing::kCli, args);
    ASSERT_EQ(run.status, c.exitStatus) << run.err;
    EXPECT_EQ(run.err, "");

    const std::vector<std::string> log = testing::lines(run.out);
    ASSERT_GE(log.size(), 2u) << run.out;
    EXPECT_NE(log.front().find(std::string(" using ") + c.method), std::string::npos) << run.out;
    EXPECT_EQ(log.back(), "Finished");
    const auto runs = loggedRuns(log);
    ASSERT_TRUE(runs) << run.out;
    ASSERT_EQ(runs->size(), c.runs.size()) << run.out;

    std::set<std::string> outputs;
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        const ExpectedRun& expected = c.runs[i];
        const LoggedRun& logged = (*runs)[i];
        const std::string suffix = outputSuffix(expected);
        SCOPED_TRACE(suffix);
        EXPECT_EQ(logged.kind, expected.kind);
        EXPECT_EQ(logged.number, expected.number);

        outputs.insert("menu" + suffix);
        const Bytes written = testing::readFile(dir / ("menu" + suffix));
        Bytes stream = testing::readFile(kMenuDiscs + "/" + expected.stream);
        if (expected.sectorsHeld)
            stream.resize(static_cast<std::size_t>(*expected.sectorsHeld) * kPayloadSize);
        EXPECT_TRUE(written == stream) << written.size() << " bytes, not " << stream.size();

        // Begin to End spans exactly the sectors written.
        const auto sectorsWritten = static_cast<std::int64_t>(written.size() / kPayloadSize);
        const std::int64_t sectorSize = (logged.end - logged.begin) / sectorsWritten;
        EXPECT_TRUE(sectorSize == 2352 || sectorSize == 2336) << sectorSize;
        const std::int64_t cut =
            expected.sectorsHeld
                ? sectorsOf(expected.stream) - *expected.sectorsHeld + expected.emptySectorsCut
                : 0;
        EXPECT_EQ(logged.cut, cut == 0 ? ""
                                       : "> Cut: the input ends " + std::to_string(cut) +
                                             " sectors before this run does");
        const std::int64_t firstDamaged =
            expected.firstDamagedSector < 0 ? sectorsWritten - 1 : expected.firstDamagedSector;
        // The damage line may go on to say where the first damaged sector plays.
        const std::string damage =
            expected.damagedSectors == 0
                ? ""
                : "> Damaged sectors: " + std::to_string(expected.damagedSectors) +
                      ", the first at " + std::to_string(logged.begin + firstDamaged * sectorSize) +
                      " Bytes";
        EXPECT_EQ(logged.damage.substr(0, damage.size()), damage);
        EXPECT_EQ(logged.damage.empty(), damage.empty());
    }
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename() != c.input)
            files.insert(entry.path().filename().string());
    EXPECT_EQ(files, outputs);
}

// The VCD with menus: a still, a still of two pictures, a motion clip of two units and one of
// 2048-byte packs; a track muxed by mplex and one by ffmpeg (no end code).
std::vector<ExpectedRun> vcdRuns(const char* track1 = "track1.mpg") {
    return {{Kind::item, 1, "still.mpg"},  {Kind::item, 2, "two-still.mpg"},
            {Kind::item, 3, "motion.mpg"}, {Kind::item, 5, "packs2048-on-disc.mpg"},
            {Kind::track, 1, track1},      {Kind::track, 2, "track2.mpg"}};
}

const std::vector<ExpectedRun> kSvcdRuns{{Kind::item, 1, "svcd-still.mpg"},
                                         {Kind::item, 2, "svcd-still2.mpg"},
                                         {Kind::track, 1, "svcd-track1.mpg"},
                                         {Kind::track, 2, "svcd-track2.mpg"}};

std::vector<ExpectedRun> firstSectorDamaged() {
    std::vector<ExpectedRun> runs = vcdRuns("track1-firstdamaged.mpg");
    runs[4].damagedSectors = 1;
    return runs;
}

std::vector<ExpectedRun> endCodeDamaged() {
    std::vector<ExpectedRun> runs = vcdRuns("track1-endcode.mpg");
    runs[4].damagedSectors = 1;
    runs[4].firstDamagedSector = -1;
    return runs;
}

// Cut 70 sectors into track 2's file: 30 of front margin and 40 of its stream are left; its
// stream's rest and its 45-sector rear margin are not.
std::vector<ExpectedRun> cutInTrack2() {
    std::vector<ExpectedRun> runs = vcdRuns();
    runs[5].sectorsHeld = 40;
    runs[5].emptySectorsCut = 45;
    return runs;
}

const char* const kRaw = "2352B/Sector";
const char* const kStripped = "2336B/Sector";

std::vector<MenuDiscCase> menuDiscs() {
    return {
        {"Vcd", "menu.bin", kRaw, vcdRuns()},
        {"Vcd2336", "menu2336.bin", kStripped, vcdRuns(), {"--method=2336"}},
        {"VcdCue", "menu.cue", kRaw, vcdRuns()},
        {"Vcd2336Cue", "menu2336.cue", kStripped, vcdRuns()},
        {"VcdToc", "menu.toc", kRaw, vcdRuns()},
        {"Vcd2336Toc", "menu2336.toc", kStripped, vcdRuns()},
        {"NeroTrackAtOnce", "menu.nrg", kStripped, vcdRuns()},
        {"NeroDiscAtOnce", "menu-dao.nrg", kRaw, vcdRuns()},
        {"DirectoryZeroFilled", "menu-nodir.bin", kRaw, vcdRuns()},
        {"DirectoryAndInfoLost", "menu-noinfo.bin", kRaw, vcdRuns()},
        {"NoTableLeft", "menu-notables.bin", kRaw, vcdRuns()},
        {"NoTableLeft2336", "menu-notables2336.bin", kStripped, vcdRuns(), {"--method=2336"}},
        {"NoTableLeftNero", "menu-notables.nrg", kStripped, vcdRuns()},
        {"NoTableLeftZeroPadded", "menu-notables.bin", kRaw, vcdRuns(), {}, 0, 3000},
        {"NoTableLeftZeroPadded2336",
         "menu-notables2336.bin",
         kStripped,
         vcdRuns(),
         {"--method=2336"},
         0,
         3000},
        {"ZeroPadded", "menu.bin", kRaw, vcdRuns(), {}, 0, 3000},
        {"FirstSectorDamaged", "menu-firstdamaged.bin", kRaw, firstSectorDamaged()},
        {"EndCodeDamaged", "menu-endcode.bin", kRaw, endCodeDamaged()},
        {"Cut", "menu-cut.bin", kRaw, cutInTrack2(), {}, 4},
        {"SvcdStillMenus", "svcd.bin", kRaw, kSvcdRuns},
        {"SvcdStillMenus2336", "svcd2336.bin", kStripped, kSvcdRuns, {"--method=2336"}},
    };
}

INSTANTIATE_TEST_SUITE_P(Discs, MenuDisc,
                         ::testing::Combine(::testing::ValuesIn(menuDiscs()), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "AutoEnding" : "");
                         });

} // namespace
} // namespace tarnwick
