// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-cli end to end on PAL VCD, SVCD, NTSC, VCD 1.1, ffmpeg-muxed and damaged discs, as
// images of either sector size and as .DAT files.
#include "child_process.h"
#include "cli_under_test.h"
#include "image_builder.h"
#include "temp_dir.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <optional>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::lines;
using testing::TempDir;

using testing::kCli;
using testing::kDiscs;

struct ExpectedRun {
    unsigned track; // as the log numbers it
    const char* output;
    const char* stream; // the authored stream the output must equal
    // False when the run carries what follows the stream on the disc: the output then only
    // begins with the stream.
    bool endsWithTheStream = true;
    std::int64_t damagedSectors = 0;
    std::int64_t firstDamagedSector = 0; // counted from the run's first sector
    const char* facts = nullptr;         // the facts line, when the row names it
};

struct StreamDiscCase {
    const char* name;
    std::vector<std::string> options;
    const char* image;
    const SectorLayout* layout;
    std::vector<ExpectedRun> runs;
};

void PrintTo(const StreamDiscCase& c, std::ostream* os) {
    *os << c.name;
}

struct LoggedRun {
    unsigned track = 0;
    std::int64_t begin = -1;
    std::int64_t end = -1;
    std::string facts;  // what it shows and how long it plays
    std::string damage; // the damage line, empty when there is none
};

// The runs between the set-up line and "Finished"; nullopt when a line does not fit.
std::optional<std::vector<LoggedRun>> loggedRuns(const std::vector<std::string>& log) {
    const std::size_t finished = log.size() - 1;
    std::vector<LoggedRun> runs;
    for (std::size_t i = 1; i < finished; ++i) {
        LoggedRun run;
        if (i + 2 >= finished || std::sscanf(log[i].c_str(), "--- Track %u ---", &run.track) != 1 ||
            std::sscanf(log[i + 1].c_str(), "> MPEG data Begin at %" SCNd64 " Bytes", &run.begin) !=
                1 ||
            std::sscanf(log[i + 2].c_str(), "> MPEG data End at %" SCNd64 " Bytes", &run.end) != 1)
            return std::nullopt;
        i += 2;
        if (i + 1 < finished && log[i + 1].rfind("> Video: ", 0) == 0)
            run.facts = log[++i];
        if (i + 1 < finished && log[i + 1].rfind("> Damaged sectors: ", 0) == 0)
            run.damage = log[++i];
        runs.push_back(run);
    }
    return runs;
}

bool beginsWith(const Bytes& bytes, const Bytes& prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

class StreamDisc : public ::testing::TestWithParam<StreamDiscCase> {};

TEST_P(StreamDisc, ExtractsEachStreamAsAuthored) {
    const StreamDiscCase& c = GetParam();
    TempDir dir;
    const std::string input = kDiscs + "/" + c.image;
    const testing::Finished run = testing::scanQuietly(c.options, input, dir / "movie");
    ASSERT_EQ(run.status, 0);

    const std::vector<std::string> log = lines(run.out);
    ASSERT_GE(log.size(), 2u) << run.out;
    EXPECT_EQ(log.front(), "Processing " + input + " using " + c.layout->methodLabel);
    EXPECT_EQ(log.back(), "Finished");
    const auto runs = loggedRuns(log);
    ASSERT_TRUE(runs) << run.out;
    ASSERT_EQ(runs->size(), c.runs.size()) << run.out;

    const auto sectorSize = static_cast<std::int64_t>(c.layout->sectorSize);
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        const ExpectedRun& expected = c.runs[i];
        const LoggedRun& logged = (*runs)[i];
        SCOPED_TRACE(expected.output);
        EXPECT_EQ(logged.track, expected.track);
        EXPECT_NE(logged.facts, "") << "the facts line follows the End line";
        if (expected.facts) {
            EXPECT_EQ(logged.facts, expected.facts);
        }

        const Bytes written = testing::readFile(dir / (std::string("movie") + expected.output));
        const Bytes stream = testing::readFile(kDiscs + "/" + expected.stream);
        if (expected.endsWithTheStream)
            EXPECT_EQ(written, stream);
        else
            EXPECT_TRUE(beginsWith(written, stream));
        // Whole payloads only, and Begin to End spans exactly the sectors they came from.
        EXPECT_EQ(written.size() % kPayloadSize, 0u);
        EXPECT_EQ(logged.end - logged.begin,
                  static_cast<std::int64_t>(written.size() / kPayloadSize) * sectorSize);

        // Where it plays is compared with ffprobe's figures in the facts tests.
        const std::string damage =
            expected.damagedSectors == 0
                ? ""
                : "> Damaged sectors: " + std::to_string(expected.damagedSectors) +
                      ", the first at " +
                      std::to_string(logged.begin + expected.firstDamagedSector * sectorSize) +
                      " Bytes, ";
        EXPECT_EQ(logged.damage.substr(0, damage.size()), damage);
        EXPECT_TRUE(damage.empty() || logged.damage.ends_with(" into the run")) << logged.damage;
    }
}

const SectorLayout* const kRaw = &kLayout2352;
const SectorLayout* const kStripped = &kLayout2336;

// Both tracks: 24 pictures (mplex keeps 24 of the 25 ffmpeg made) of 1/25 s.
constexpr const char* kPalFacts =
    "> Video: MPEG-1 352x288, 25 fps, 00:00:00.96; audio: MPEG-1 Layer II 44100 Hz 224 kb/s stereo";
const std::vector<ExpectedRun> kPalRuns{
    {.track = 1, .output = "-1.mpg", .stream = "track1.mpg", .facts = kPalFacts},
    {.track = 2, .output = "-2.mpg", .stream = "track2.mpg", .facts = kPalFacts}};
// Both SVCD tracks carry file number 1; the log numbers them in disc order all the same.
const std::vector<ExpectedRun> kSvcdRuns{
    {.track = 1, .output = "-1.mpg", .stream = "svcd-track1.mpg"},
    {.track = 2, .output = "-2.mpg", .stream = "svcd-track2.mpg"}};
const std::vector<ExpectedRun> kNtscRuns{
    {.track = 1, .output = "-1.mpg", .stream = "ntsc-track1.mpg"},
    {.track = 2, .output = "-2.mpg", .stream = "ntsc-track2.mpg"}};
// ffmpeg writes no end code: the disc's tables end each track at its stream's last sector,
// with Auto Ending or without.
const std::vector<ExpectedRun> kFfmpegSvcdRuns{
    {.track = 1, .output = "-1.mpg", .stream = "ffmpeg-svcd1.mpg"},
    {.track = 2, .output = "-2.mpg", .stream = "ffmpeg-svcd2.mpg"}};
const std::vector<ExpectedRun> kFfmpegVcdRuns{
    {.track = 1, .output = "-1.mpg", .stream = "ffmpeg-vcd1.mpg"},
    {.track = 2, .output = "-2.mpg", .stream = "ffmpeg-vcd2.mpg"}};
// Sectors 10-12 of the first stream zeroed whole, one user-data byte of sector 20 flipped: all
// four written where they lie, as the copy holds them.
const std::vector<ExpectedRun> kDamagedRuns{
    {.track = 1,
     .output = "-1.mpg",
     .stream = "damaged-track1.mpg",
     .damagedSectors = 4,
     .firstDamagedSector = 10},
    {.track = 2, .output = "-2.mpg", .stream = "ntsc-track2.mpg"}};

INSTANTIATE_TEST_SUITE_P(
    Discs, StreamDisc,
    ::testing::Values(
        StreamDiscCase{"Raw2352", {}, "disc.bin", kRaw, kPalRuns},
        StreamDiscCase{
            "Raw2352AutoEnding", {"--auto-ending", "--method=2352"}, "disc.bin", kRaw, kPalRuns},
        StreamDiscCase{"Stripped2336", {"--method", "2336"}, "disc2336.bin", kStripped, kPalRuns},
        StreamDiscCase{
            "DatFile",
            {},
            "AVSEQ01.DAT",
            kRaw,
            {{.track = 1, .output = ".mpg", .stream = "track1.mpg", .facts = kPalFacts}}},
        StreamDiscCase{"Svcd", {}, "svcd.bin", kRaw, kSvcdRuns},
        StreamDiscCase{"SvcdAutoEnding", {"--auto-ending"}, "svcd.bin", kRaw, kSvcdRuns},
        StreamDiscCase{"Svcd2336", {"--method=2336"}, "svcd2336.bin", kStripped, kSvcdRuns},
        StreamDiscCase{"NtscVcd2", {}, "ntsc.bin", kRaw, kNtscRuns},
        StreamDiscCase{"NtscVcd2AutoEnding", {"--auto-ending"}, "ntsc.bin", kRaw, kNtscRuns},
        StreamDiscCase{"Vcd11", {}, "vcd11.bin", kRaw, kNtscRuns},
        StreamDiscCase{"Vcd11AutoEnding", {"--auto-ending"}, "vcd11.bin", kRaw, kNtscRuns},
        StreamDiscCase{
            "FfmpegSvcdAutoEnding", {"--auto-ending"}, "ffmpeg-svcd.bin", kRaw, kFfmpegSvcdRuns},
        StreamDiscCase{
            "FfmpegVcdAutoEnding", {"--auto-ending"}, "ffmpeg-vcd.bin", kRaw, kFfmpegVcdRuns},
        StreamDiscCase{"FfmpegSvcd", {}, "ffmpeg-svcd.bin", kRaw, kFfmpegSvcdRuns},
        StreamDiscCase{"FfmpegVcd", {}, "ffmpeg-vcd.bin", kRaw, kFfmpegVcdRuns},
        // A .DAT file holds no tables: without Auto Ending nothing ends the run before the
        // input does, so it carries the track's rear margin.
        StreamDiscCase{"FfmpegDat",
                       {},
                       "FFSEQ01.DAT",
                       kRaw,
                       {{.track = 1,
                         .output = ".mpg",
                         .stream = "ffmpeg-vcd1.mpg",
                         .endsWithTheStream = false}}},
        // The .DAT ends with the track's rear margin: the run ends with the input.
        StreamDiscCase{"FfmpegDatAutoEnding",
                       {"--auto-ending"},
                       "FFSEQ01.DAT",
                       kRaw,
                       {{.track = 1, .output = ".mpg", .stream = "ffmpeg-vcd1.mpg"}}},
        StreamDiscCase{"Damaged", {}, "damaged.bin", kRaw, kDamagedRuns},
        // The zeroed sectors show file number 0; being damaged, they end no run.
        StreamDiscCase{"DamagedAutoEnding", {"--auto-ending"}, "damaged.bin", kRaw, kDamagedRuns},
        // Without sync and header, the zeroed sectors show as damaged by their subheader alone.
        StreamDiscCase{
            "Damaged2336", {"--method=2336"}, "damaged2336.bin", kStripped, kDamagedRuns},
        StreamDiscCase{"Damaged2336AutoEnding",
                       {"--method=2336", "--auto-ending"},
                       "damaged2336.bin",
                       kStripped,
                       kDamagedRuns}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarnwick
