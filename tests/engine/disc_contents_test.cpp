// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The contents of authored discs, described without writing: each file a scan then writes, by
// name and size, in order, from every kind of input; a disc with tables read only in a small
// part; a stop honoured where the input has no tables.
#include "image_builder.h"
#include "recording_host.h"
#include "scan/disc_contents.h"
#include "scan/leading_payload.h"
#include "source/file_source.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tarnwick {
namespace {

using testing::RecordingHost;
using testing::TempDir;

const std::string kDiscs = TARNWICK_DISCS;
const std::string kMenuDiscs = TARNWICK_MENU_DISCS;

struct ContentsCase {
    const char* name;
    std::string input;
    bool fromTables = true;
    bool splitChapters = false;
};

void PrintTo(const ContentsCase& c, std::ostream* os) {
    *os << c.name;
}

class DiscContentsTest : public ::testing::TestWithParam<ContentsCase> {};

// Every file the scan writes is listed, under its name and with its size, in the order written.
TEST_P(DiscContentsTest, ListsTheFilesTheScanWrites) {
    const ContentsCase& c = GetParam();
    TempDir out;
    ScanRequest request{.input = c.input};
    request.settings.outputBase = out / "disc";
    request.settings.splitChapters = c.splitChapters;
    RecordingHost looking;
    const DiscContents contents = describeInput(request, looking);
    EXPECT_EQ(contents.fromTables, c.fromTables);
    EXPECT_TRUE(std::filesystem::is_empty(out.path())) << "a look writes nothing";
    RecordingHost scanning;
    const ScanOutcome written = scanInput(request, scanning);
    ASSERT_TRUE(written.finished());
    ASSERT_EQ(contents.files.size(), written.files.size());
    for (std::size_t i = 0; i < written.files.size(); ++i) {
        const ContentsFile& listed = contents.files[i];
        const OutputFile& file = written.files[i];
        EXPECT_EQ(listed.name, file.path);
        EXPECT_EQ(listed.size(), file.size) << file.path;
        EXPECT_EQ(listed.chapter, file.chapter) << file.path;
        const RunSummary* run = written.firstRunOf(file);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(listed.firstLsn, run->firstLsn) << file.path;
        EXPECT_EQ(listed.facts.width, run->facts.width) << file.path;
        EXPECT_EQ(listed.facts.playTime, run->facts.playTime) << file.path;
        EXPECT_EQ(listed.input, run->input) << file.path;
        EXPECT_EQ(listed.firstSectorAt, run->begin) << file.path;
        // Its first sectors read for a picture are the bytes the file begins with.
        if (c.fromTables) {
            const testing::Bytes leading = leadingPayload(listed, 8);
            const testing::Bytes bytes = testing::readFile(file.path);
            ASSERT_EQ(leading.size(),
                      std::min<std::size_t>(bytes.size(), 8 * std::size_t{kPayloadSize}))
                << file.path;
            EXPECT_TRUE(std::equal(leading.begin(), leading.end(), bytes.begin())) << file.path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AuthoredDiscs, DiscContentsTest,
    ::testing::Values(ContentsCase{"vcd20_menus_2352", kMenuDiscs + "/menu.bin"},
                      ContentsCase{"vcd20_menus_2336", kMenuDiscs + "/menu2336.bin"},
                      ContentsCase{"cue", kMenuDiscs + "/menu.cue"},
                      ContentsCase{"toc", kMenuDiscs + "/menu2336.toc"},
                      ContentsCase{"nero_track_at_once", kMenuDiscs + "/menu.nrg"},
                      ContentsCase{"nero_disc_at_once", kMenuDiscs + "/menu-dao.nrg"},
                      ContentsCase{"tables_lost", kMenuDiscs + "/menu-notables.bin"},
                      ContentsCase{"cut_in_a_track", kMenuDiscs + "/menu-cut.bin"},
                      ContentsCase{"svcd_stills", kMenuDiscs + "/svcd.bin"},
                      ContentsCase{"vcd11", kDiscs + "/vcd11.bin"},
                      ContentsCase{"vcdx_toc", kDiscs + "/vcdx.toc"},
                      ContentsCase{"svcd_2336", kDiscs + "/svcd2336.bin"},
                      ContentsCase{"karaoke", kDiscs + "/karaoke.cue"},
                      ContentsCase{"karaoke_songs", kDiscs + "/karaoke-songs.cue"},
                      ContentsCase{"karaoke_songs_split", kDiscs + "/karaoke-songs.bin", true,
                                   true},
                      ContentsCase{"split_chapters", kMenuDiscs + "/menu.bin", true, true},
                      ContentsCase{"split_chapters_toc", kMenuDiscs + "/menu.toc", true, true},
                      ContentsCase{"dat_file", kDiscs + "/AVSEQ01.DAT", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeps where each read began.
class CountingSource : public ByteSource {
  public:
    explicit CountingSource(ByteSource& inner) : inner_(inner) {}
    const std::string& name() const override { return inner_.name(); }
    std::int64_t size() const override { return inner_.size(); }
    FileIdentity identity() const override { return inner_.identity(); }
    std::int64_t readAt(std::span<const IoSlice> vecs, std::int64_t offset) noexcept override {
        const std::int64_t got = inner_.readAt(vecs, offset);
        bytesRead += std::max<std::int64_t>(got, 0);
        readsAt.push_back(offset);
        return got;
    }
    std::int64_t bytesRead = 0;
    std::vector<std::int64_t> readsAt;

  private:
    ByteSource& inner_;
};

// The tables and a few dozen sectors at each end of every run, never the middle of a long
// one: what a look reads does not grow with the disc's play time.
TEST(DiscContents, ReadsTheTablesAndTheEndsOfEachRun) {
    FileSource file(kMenuDiscs + "/menu.bin");
    CountingSource counted(file);
    RecordingHost host;
    const DiscContents contents = describeSource(counted, kLayout2352, host);
    ASSERT_TRUE(contents.fromTables);
    ASSERT_EQ(contents.files.size(), 6u);
    constexpr std::int64_t kLookedAt = 48 * 2352; // at each end of a run
    int longRuns = 0;
    for (const ContentsFile& run : contents.files) {
        const std::int64_t end = run.firstSectorAt + run.sectors * 2352;
        if (end - run.firstSectorAt <= 3 * kLookedAt)
            continue;
        ++longRuns;
        for (const std::int64_t at : counted.readsAt)
            EXPECT_FALSE(at >= run.firstSectorAt + kLookedAt && at < end - kLookedAt)
                << run.name << " read at " << at;
    }
    EXPECT_EQ(longRuns, 1);
    EXPECT_LT(counted.bytesRead, file.size() / 3);
    EXPECT_TRUE(host.log.empty());
}

// Without tables the input is scanned through: its progress is shown, and Stop ends the look.
TEST(DiscContents, ScansAnInputWithoutTablesAndStops) {
    RecordingHost host;
    host.onCheck = [](RecordingHost& h, int check) {
        if (check == 3)
            h.clickStop();
    };
    TempDir out;
    ScanRequest request{.input = kDiscs + "/AVSEQ01.DAT"};
    request.settings.outputBase = out / "disc";
    const DiscContents contents = describeInput(request, host);
    EXPECT_FALSE(contents.fromTables);
    EXPECT_TRUE(contents.outcome.stopped());
    EXPECT_GT(host.progressMaximum, 0);
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

// Only the tracks and items chosen are listed, as only they are written.
TEST(DiscContents, ListsOnlyTheChosen) {
    ScanRequest request{.input = kMenuDiscs + "/menu.bin"};
    request.settings.outputBase = "disc";
    request.settings.items = *parseRunSelection("2-3");
    request.settings.tracks = *parseRunSelection("none");
    RecordingHost host;
    const DiscContents contents = describeInput(request, host);
    std::vector<std::string> names;
    for (const ContentsFile& file : contents.files)
        names.push_back(file.name);
    EXPECT_EQ(names, (std::vector<std::string>{"disc-item0002.mpg", "disc-item0003.mpg"}));
}

} // namespace
} // namespace tarnwick
