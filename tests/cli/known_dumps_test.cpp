// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-cli --dat: a Logiqx dat made from the authored discs with sha1sum, md5sum and crc32
// verifies them, image and sheet; a flipped byte names the file that differs; a malformed dat is
// refused with its line before any scan.
#include "child_process.h"
#include "cli_under_test.h"
#include "report_checks.h"
#include "temp_dir.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tarnwick {
namespace {

using testing::kCli;
using testing::kDiscs;
using testing::TempDir;

// Runs /usr/bin/<tool> on one file and keeps its output up to the first space or newline, which is
// the checksum the tool prints first.
std::string toolSays(const std::string& tool, const std::string& path) {
    const testing::Finished run = testing::runToEnd("/usr/bin/" + tool, {path});
    EXPECT_EQ(run.status, 0) << tool << ": " << run.err;
    return run.out.substr(0, run.out.find_first_of(" \n"));
}

// A dat entry for files, as Redump writes them (a sheet of no known checksum beside them).
std::string gameOf(const std::string& name, const std::vector<std::string>& files) {
    // The first rom is the sheet itself, with fixed size and crc. Each file that follows is
    // entered by its bare file name, its real size, and the three checksums from the tools.
    std::string game = "  <game name=\"" + name + "\">\n    <rom name=\"" + name +
                       ".cue\" size=\"10\" crc=\"00000000\"/>\n";
    for (const std::string& file : files)
        game += "    <rom name=\"" + std::filesystem::path(file).filename().string() +
                "\" size=\"" + std::to_string(std::filesystem::file_size(file)) + "\" crc=\"" +
                toolSays("crc32", file) + "\" md5=\"" + toolSays("md5sum", file) + "\" sha1=\"" +
                toolSays("sha1sum", file) + "\"/>\n";
    return game + "  </game>\n";
}

// The temporary ofstream is flushed and closed at the end of the statement, so the file is
// complete before its path is returned.
std::string writeDat(const TempDir& dir, const std::string& games) {
    const std::string path = dir / "known.dat";
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n<datafile>\n  <header><name>Discs</name>"
                           "</header>\n"
                        << games << "</datafile>\n";
    return path;
}

// The dat line of a scan and its report.
std::pair<std::string, testing::Json> checked(const std::string& dat, const std::string& input,
                                              const TempDir& dir) {
    // --report writes movie-report.json next to the output base, and it must validate before it is
    // read.
    const testing::Finished run =
        testing::runToEnd(kCli, {"--dat=" + dat, "--report", "-o", dir / "movie", input});
    EXPECT_EQ(run.status, 0) << run.err;
    testing::expectValidReports({dir / "movie-report.json"});
    const std::vector<std::string> log = testing::lines(run.out);
    std::string line;
    // Keeps the last line that either contains "known dump" (which covers "Not a known dump") or
    // starts with "> Known". If the scan logged neither, the line is empty.
    for (const std::string& logged : log)
        if (logged.find("known dump") != std::string::npos || logged.rfind("> Known", 0) == 0)
            line = logged;
    return {line, testing::readReport(dir / "movie-report.json")};
}

// The five data files vcdx.toc names, pregaps included, in the sheet's order.
const std::vector<std::string> kVcdxFiles{"vcdx_01.img", "vcdx_02_pregap.img", "vcdx_02.img",
                                          "vcdx_03_pregap.img", "vcdx_03.img"};

std::vector<std::string> inDiscs(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(kDiscs + "/" + name);
    return paths;
}

TEST(KnownDumps, VerifyAnImageAndASheetsDataFiles) {
    TempDir dir;
    const std::string dat = writeDat(dir, gameOf("Test VCD", inDiscs({"disc.bin"})) +
                                              gameOf("Test SVCD", inDiscs({"svcd.bin"})) +
                                              gameOf("Test VCD in files", inDiscs(kVcdxFiles)));
    struct Case {
        const char* input;
        const char* line;
    };
    // The .toc case counts all five data files, pregaps included, as the files that matched.
    for (const Case& c :
         {Case{"disc.bin", "> Known dump: Test VCD (all 1 files match)"},
          Case{"svcd.bin", "> Known dump: Test SVCD (all 1 files match)"},
          Case{"vcdx.toc", "> Known dump: Test VCD in files (all 5 files match)"}}) {
        TempDir out;
        const auto [line, report] = checked(dat, kDiscs + "/" + c.input, out);
        EXPECT_EQ(line, c.line) << c.input;
        EXPECT_TRUE(report["knownDump"]["known"].get<bool>()) << c.input;
        EXPECT_EQ(report["knownDump"]["dat"], dat);
    }
}

TEST(KnownDumps, NameTheFileAFlippedByteChanged) {
    TempDir dir;
    // Copies into a fresh folder so flipping a byte leaves the fixtures untouched.
    const std::string copy = dir / "copy";
    std::filesystem::create_directory(copy);
    for (const std::string& name : kVcdxFiles)
        std::filesystem::copy_file(kDiscs + "/" + name, copy + "/" + name);
    std::filesystem::copy_file(kDiscs + "/vcdx.toc", copy + "/vcdx.toc");
    const std::string dat = writeDat(dir, gameOf("Test VCD", inDiscs({"disc.bin"})) +
                                              gameOf("Test VCD in files", inDiscs(kVcdxFiles)));
    {
        // in|out opens without truncating. XOR 0x10 changes exactly one bit of byte 5000. The
        // scope closes the file so the change is on disk before the scan.
        std::fstream file(copy + "/vcdx_02.img", std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(5000);
        const char byte = static_cast<char>(file.get() ^ 0x10);
        file.seekp(5000);
        file.put(byte);
    }
    TempDir out;
    const auto [line, report] = checked(dat, copy + "/vcdx.toc", out);
    EXPECT_EQ(line, "> Not a known dump: vcdx_02.img matches no entry; closest: Test VCD in "
                    "files, vcdx_02.img differs");
    EXPECT_FALSE(report["knownDump"]["known"].get<bool>());
    EXPECT_EQ(report["knownDump"]["closest"], "Test VCD in files");
    // The other four files of the game still match, and only the altered one is listed as
    // differing.
    EXPECT_EQ(report["knownDump"]["filesMatched"], 4);
    EXPECT_EQ(report["knownDump"]["differing"], testing::Json::array({"vcdx_02.img"}));
}

TEST(KnownDumps, AMalformedDatIsRefusedWithItsLineBeforeAnyScan) {
    struct Case {
        const char* text;
        const char* where; // what the message holds after "known.dat:"
    };
    for (const Case& c : {
             Case{"<datafile>\n<game name=\"x\">\n<rom name=\"a\" size=\"12\"/>\n</game>\n"
                  "</datafile>\n",
                  "3: rom \"a\" has no checksum"},
             Case{"<datafile>\n<game name=\"x\">\n<rom name=\"a\" size=\"big\" crc=\"0\"/>\n"
                  "</game>\n</datafile>\n",
                  "3: rom \"a\" has no size in bytes"},
             Case{"<datafile>\n<game name=\"x\">\n<rom name=\"a\"\n</game>\n", "5: Premature end"},
             Case{"<mame>\n</mame>\n", "1: no Logiqx datafile element"},
         }) {
        TempDir dir;
        std::ofstream(dir / "known.dat") << c.text;
        const testing::Finished run = testing::runToEnd(
            kCli, {"--dat=" + (dir / "known.dat"), kDiscs + "/disc.bin", dir / "movie"});
        // Status 2, with no log line and no output file: the dat is rejected before any input is
        // touched.
        EXPECT_EQ(run.status, 2) << c.text;
        EXPECT_NE(run.err.find("known.dat:" + std::string(c.where)), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "no scan began";
        EXPECT_FALSE(std::filesystem::exists(dir / "movie-1.mpg"));
    }
}

} // namespace
} // namespace tarnwick
