// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Each output file's size and SHA-256 as the scan tallies them while writing: they must be the
// file's own, for appended runs, a stop mid-run and a write the file system cut short.
#include "image_builder.h"
#include "recording_host.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <openssl/evp.h>
#include <sys/resource.h>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::RecordingHost;
using testing::SectorShape;
using testing::TempDir;

// libcrypto's one-shot digest of the whole file, as read back.
std::string sha256Of(const Bytes& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

std::vector<SectorShape> runsOfTracks(std::initializer_list<std::uint8_t> tracks, int length) {
    std::vector<SectorShape> sectors;
    for (const std::uint8_t track : tracks)
        for (int i = 0; i < length; ++i)
            sectors.push_back({.start = i == 0, .end = i == length - 1, .track = track});
    return sectors;
}

// Every output the outcome names is a file of that size and digest, in the order given.
void expectOutputsAreTheFiles(const ScanOutcome& outcome, const std::vector<std::string>& paths) {
    ASSERT_EQ(outcome.files.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const OutputFile& output = outcome.files[i];
        EXPECT_EQ(output.path, paths[i]);
        const Bytes bytes = testing::readFile(paths[i]);
        EXPECT_EQ(output.size, static_cast<std::int64_t>(bytes.size())) << paths[i];
        ASSERT_TRUE(output.sha256) << paths[i];
        EXPECT_EQ(*output.sha256, sha256Of(bytes)) << paths[i];
    }
}

struct DigestedScan : ::testing::Test {
    TempDir dir;
    RecordingHost host;

    void writeImage(const std::vector<SectorShape>& sectors) {
        testing::writeFile(dir / "image.bin", testing::buildImage(kLayout2352, sectors));
        host.input = dir / "image.bin";
        host.base = dir / "out";
    }
    void scan(const std::vector<SectorShape>& sectors, bool digest = true) {
        writeImage(sectors);
        host.scan(kLayout2352, {.digestOutputs = digest});
    }
};

TEST_F(DigestedScan, RunsOfOneTrackAreHashedAsTheOneFileTheyMake) {
    scan(runsOfTracks({1, 2, 1, 1}, 4));
    ASSERT_TRUE(host.outcome.finished());
    expectOutputsAreTheFiles(host.outcome, {dir / "out-1.mpg", dir / "out-2.mpg"});
    ASSERT_EQ(host.outcome.runs.size(), 4u);
    for (const RunSummary& run : host.outcome.runs)
        EXPECT_EQ(run.sectors, 4);
}

TEST_F(DigestedScan, WithoutAReportSizesAreKeptAndNothingIsHashed) {
    scan(runsOfTracks({1}, 3), false);
    ASSERT_EQ(host.outcome.files.size(), 1u);
    EXPECT_EQ(host.outcome.files[0].size, 3 * static_cast<std::int64_t>(kPayloadSize));
    EXPECT_FALSE(host.outcome.files[0].sha256);
}

TEST_F(DigestedScan, AStopMidRunKeepsTheRunCutShortAndItsFilesDigest) {
    host.onCheck = [](RecordingHost& h, int check) {
        if (check == 6)
            h.clickStop();
    };
    scan(runsOfTracks({1, 2}, 4));
    ASSERT_TRUE(host.outcome.stopped());
    expectOutputsAreTheFiles(host.outcome, {dir / "out-1.mpg", dir / "out-2.mpg"});
    ASSERT_EQ(host.outcome.runs.size(), 1u);
    ASSERT_TRUE(host.outcome.unfinishedRun);
    EXPECT_EQ(host.outcome.unfinishedRun->output, dir / "out-2.mpg");
    EXPECT_EQ(host.outcome.unfinishedRun->sectors, 1);
}

// Counting only, as the fuzzers scan, opens no file and hashes on the scan's own thread: each
// output's size and digest must still be those of the file a scan writes, for runs longer than
// a block of the reader and runs appended to a file met before.
TEST_F(DigestedScan, CountingOnlyTalliesWhatTheFilesHold) {
    scan(runsOfTracks({1, 2, 1}, 45));
    ASSERT_TRUE(host.outcome.finished());
    const std::vector<OutputFile> written = host.outcome.files;
    expectOutputsAreTheFiles(host.outcome, {dir / "out-1.mpg", dir / "out-2.mpg"});
    std::filesystem::remove(dir / "out-1.mpg");
    std::filesystem::remove(dir / "out-2.mpg");
    host.scan(kLayout2352, {.digestOutputs = true, .countOutputsOnly = true});
    ASSERT_TRUE(host.outcome.finished());
    EXPECT_FALSE(std::filesystem::exists(dir / "out-1.mpg"));
    ASSERT_EQ(host.outcome.files.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(host.outcome.files[i].path, written[i].path);
        EXPECT_EQ(host.outcome.files[i].size, written[i].size);
        EXPECT_EQ(host.outcome.files[i].sha256, written[i].sha256);
    }
}

// The file system takes only part of a write, then refuses the rest: the digest is of the
// bytes that reached the file. In a child process, whose file size limit ends the first write
// after 5000 bytes; exits 0 when all is as it should be.
TEST_F(DigestedScan, AWriteCutShortIsHashedAsFarAsItReachedTheFile) {
    writeImage(runsOfTracks({1}, 5));
    const auto scanIntoALimitedFile = [this] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{5000, 5000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        host.scan(kLayout2352, {.digestOutputs = true});
        if (!host.outcome.failed() || host.outcome.failure->code() != std::errc::file_too_large)
            std::exit(2);
        expectOutputsAreTheFiles(host.outcome, {dir / "out-1.mpg"});
        const bool right = !HasFailure() && host.outcome.files[0].size == 5000;
        std::exit(right ? 0 : 1);
    };
    EXPECT_EXIT(scanIntoALimitedFile(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace tarnwick
