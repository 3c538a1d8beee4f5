// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Stop and Pause as the scan sees them: through the run state after every sector.
#include "image_builder.h"
#include "recording_host.h"
#include "scan/log_lines.h"
#include "scan/target_scan.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::RecordingHost;
using testing::TempDir;

// S is one raw sector in bytes, the unit of the end offset in the log's end line.
constexpr std::int64_t S = testing::kRawSectorSize;

// Sector 0 starts a run that sector 5 ends; check N follows the read of sector N-1.
struct LongRun : ::testing::Test {
    TempDir dir;
    Bytes image =
        testing::buildImage(kLayout2352, {{.start = true}, {}, {}, {}, {}, {.end = true}});
    RecordingHost host;
    // The file the first run of the scan is expected to write, named from host.base.
    std::string output = dir / "out-1.mpg";

    void SetUp() override {
        testing::writeFile(dir / "image.bin", image);
        host.input = dir / "image.bin";
        host.base = dir / "out";
    }
    Bytes payloads(std::vector<int> sectors) const {
        return testing::payloadsOf(kLayout2352, image, sectors);
    }
    std::vector<std::string> linesUpToBegin() const {
        return {setupLine(host.input, "2352B/Sector"), trackLine(1), beginLine(0)};
    }
};

TEST_F(LongRun, StopDuringCopyKeepsWhatWasWritten) {
    // Check 3 comes after the read of sector 2: sectors 0 and 1 are on disk, and the stop keeps
    // sector 2 from being written and sector 3 from being read.
    host.onCheck = [](RecordingHost& h, int check) {
        if (check == 3)
            h.clickStop();
    };
    host.scan(kLayout2352);
    auto expected = linesUpToBegin();
    expected.push_back(kBreakLine);
    EXPECT_EQ(host.log, expected);
    EXPECT_TRUE(host.outcome.stopped());
    EXPECT_EQ(host.checks, 3) << "no read after the stop";
    EXPECT_EQ(host.progressPosition, 0);
    // Sectors 0 and 1 were written; sector 2 was read when the stop came and is not.
    EXPECT_EQ(testing::readFile(output), payloads({0, 1}));
}

TEST_F(LongRun, StopDuringSearchCreatesNothing) {
    // Here the run begins at sector 2, so a stop at check 1, after only sector 0 is read, finds
    // the scan still searching and no output file opened.
    image = testing::buildImage(kLayout2352, {{}, {}, {.start = true}, {.end = true}});
    testing::writeFile(host.input, image);
    host.onCheck = [](RecordingHost& h, int check) {
        if (check == 1)
            h.clickStop();
    };
    host.scan(kLayout2352);
    EXPECT_EQ(host.log,
              (std::vector<std::string>{setupLine(host.input, "2352B/Sector"), kBreakLine}));
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(LongRun, PauseWaitsWithOutputOnDiskThenFinishes) {
    // Pausing at check 3 leaves sectors 0 and 1 written; the scan then waits, and resuming in the
    // fourth wait lets it read the remaining sectors.
    host.onCheck = [](RecordingHost& h, int check) {
        if (check == 3)
            h.state = rsPause;
    };
    std::vector<std::uintmax_t> sizeWhilePaused;
    host.onWait = [&](RecordingHost& h, int wait) {
        sizeWhilePaused.push_back(std::filesystem::file_size(output));
        if (wait == 4)
            h.state = rsRun;
    };
    host.scan(kLayout2352);
    EXPECT_EQ(host.waits, 4) << "the scan waits as long as it is paused";
    EXPECT_EQ(host.checks, 6);
    // Every wait sees the output already holding the two written payloads, 2 × kPayloadSize bytes.
    EXPECT_EQ(sizeWhilePaused, std::vector<std::uintmax_t>(4, 2 * kPayloadSize));
    auto expected = linesUpToBegin();
    // The end line gives the offset past sector 5, six raw sectors or 6 * S bytes into the image.
    expected.insert(expected.end(), {endLine(6 * S), kFinishedLine});
    EXPECT_EQ(host.log, expected);
    EXPECT_EQ(testing::readFile(output), payloads({0, 1, 2, 3, 4, 5}));
}

TEST_F(LongRun, StopWhilePausedEndsTheRunAtOnce) {
    // Pause comes at check 2, after sector 1 is read, and Stop comes in the second wait, so only
    // sector 0 is written and no further check follows.
    host.onCheck = [](RecordingHost& h, int check) {
        if (check == 2)
            h.state = rsPause;
    };
    host.onWait = [](RecordingHost& h, int wait) {
        if (wait == 2)
            h.clickStop();
    };
    host.scan(kLayout2352);
    EXPECT_EQ(host.checks, 2);
    EXPECT_EQ(host.waits, 2);
    EXPECT_TRUE(host.outcome.stopped());
    EXPECT_EQ(host.progressPosition, 0);
    EXPECT_EQ(host.log.back(), kBreakLine);
    EXPECT_EQ(testing::readFile(output), payloads({0}));
}

} // namespace
} // namespace tarnwick
