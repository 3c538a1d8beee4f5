// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's checksums of the input and of each data file, on authored discs: the same as
// sha256sum, sha1sum, md5sum and crc32 print, for images, sheets whose data files hold other
// tracks and gaps, and a .DAT file; a single byte flipped changes every one of them.
#include "child_process.h"
#include "cli_under_test.h"
#include "report_checks.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace tarnwick {
namespace {

using testing::Json;
using testing::kCli;
using testing::kDiscs;
using testing::TempDir;

// The first word a checksum tool prints for path.
std::string toolSays(const std::string& tool, const std::string& path) {
    const testing::Finished run = testing::runToEnd("/usr/bin/" + tool, {path});
    EXPECT_EQ(run.status, 0) << tool << ": " << run.err;
    return run.out.substr(0, run.out.find_first_of(" \n"));
}

void expectToolsAgree(const Json& checksums, const std::string& path) {
    ASSERT_TRUE(checksums.is_object()) << path;
    EXPECT_EQ(checksums["sha256"], toolSays("sha256sum", path)) << path;
    EXPECT_EQ(checksums["sha1"], toolSays("sha1sum", path)) << path;
    EXPECT_EQ(checksums["md5"], toolSays("md5sum", path)) << path;
    EXPECT_EQ(checksums["crc32"], toolSays("crc32", path)) << path;
}

Json reportOf(const std::string& input, const TempDir& dir) {
    const testing::Finished run = testing::runToEnd(kCli, {"--report", "-o", dir / "movie", input});
    EXPECT_EQ(run.status, 0) << run.err;
    testing::expectValidReports({dir / "movie-report.json"});
    return testing::readReport(dir / "movie-report.json");
}

class InputChecksums : public ::testing::TestWithParam<const char*> {};

TEST_P(InputChecksums, AreTheChecksumToolsOwn) {
    TempDir dir;
    const std::string input = kDiscs + "/" + GetParam();
    const Json report = reportOf(input, dir);
    expectToolsAgree(report["input"]["checksums"], input);
    ASSERT_FALSE(report["input"]["dataFiles"].empty());
    for (const Json& file : report["input"]["dataFiles"])
        expectToolsAgree(file["checksums"], file["path"]);
}

INSTANTIATE_TEST_SUITE_P(
    AuthoredDiscs, InputChecksums,
    ::testing::Values("disc.bin", "svcd.bin", "vcdx2336.bin", "damaged.bin", "AVSEQ01.DAT",
                      // sheets: a Mode 1 track first, then data files with pregaps
                      "disc.cue", "vcdx.toc", "vcdx2336.toc", "stills-svcd.cue"),
    [](const auto& info) {
        std::string name = info.param;
        std::ranges::replace_if(
            name, [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST(InputChecksums, ChangeWithOneByteFlipped) {
    TempDir dir;
    const std::string image = dir / "disc.bin";
    std::filesystem::copy_file(kDiscs + "/disc.bin", image);
    const Json before = reportOf(image, dir)["input"]["checksums"];
    for (const std::streamoff at : {std::streamoff(0), std::streamoff(1300000)}) {
        std::fstream file(image, std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(at);
        const char byte = static_cast<char>(file.get() ^ 0x01);
        file.seekp(at);
        file.put(byte);
        file.close();
        TempDir out;
        const Json after = reportOf(image, out)["input"]["checksums"];
        expectToolsAgree(after, image);
        for (const char* key : {"sha256", "sha1", "md5", "crc32"})
            EXPECT_NE(after[key], before[key]) << key << " at " << at;
        file.open(image, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(at);
        file.put(static_cast<char>(byte ^ 0x01));
    }
}

} // namespace
} // namespace tarnwick
