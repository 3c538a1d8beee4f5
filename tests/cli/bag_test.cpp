// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-cli --bag: BagIt 1.0 bags of a plain disc, a disc with menus and a damaged disc hold
// every output under data/ with manifests that sha256sum and md5sum agree with, a tag manifest
// of the tag files, and bag-info.txt; bagit.py --validate accepts them where it is installed. A
// cut image's bag is complete as well (its report tells the cut); a stopped scan's bag does not
// look complete.
#include "child_process.h"
#include "cli_under_test.h"
#include "image_builder.h"
#include "report_checks.h"
#include "temp_dir.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace tarnwick {
namespace {

using testing::kCli;
using testing::kDiscs;
using testing::kMenuDiscs;
using testing::TempDir;

// Validation by this tool is done only where it is installed at this path.
const std::string kBagitTool = "/usr/bin/bagit.py";

std::string textOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the first word of the tool's output, the digest, and flags a non-zero exit as a failure.
std::string toolSays(const std::string& tool, const std::string& path) {
    const testing::Finished run = testing::runToEnd("/usr/bin/" + tool, {path});
    EXPECT_EQ(run.status, 0) << tool << ": " << run.err;
    return run.out.substr(0, run.out.find_first_of(" \n"));
}

// Each line "DIGEST  PATH" of a manifest is the tool's digest of that file in the bag; the
// paths are exactly those given.
void expectManifest(const std::string& bag, const std::string& name, const std::string& tool,
                    const std::set<std::string>& paths) {
    std::set<std::string> listed;
    for (const std::string& line : testing::lines(textOf(bag + "/" + name))) {
        // A manifest line splits at its first double space, with the digest before and the
        // bag-relative path after.
        const std::size_t gap = line.find("  ");
        ASSERT_NE(gap, std::string::npos) << line;
        const std::string path = line.substr(gap + 2);
        EXPECT_EQ(line.substr(0, gap), toolSays(tool, bag + "/" + path)) << name << ": " << path;
        listed.insert(path);
    }
    // Paths are compared as sets, so a repeated line cannot make up for a missing one.
    EXPECT_EQ(listed, paths) << name;
}

// outputs is the number of files expected under data/; status is the expected exit status, 0
// unless given.
struct BagCase {
    const char* name;
    std::string input;
    std::size_t outputs;
    int status = 0;
};

class Bag : public ::testing::TestWithParam<BagCase> {};

TEST_P(Bag, HoldsTheOutputsWithManifestsTheToolsAgreeWith) {
    const BagCase& c = GetParam();
    TempDir dir;
    const std::string bag = dir / "bag";
    const testing::Finished run = testing::runToEnd(
        kCli, {"--bag=" + bag, "--bag-info", "Source-Organization=Tarnwick Archive", c.input});
    ASSERT_EQ(run.status, c.status) << run.err;

    std::set<std::string> payload;
    std::int64_t bytes = 0;
    // The payload list and byte total come from the data folder itself and feed the manifest and
    // Payload-Oxum checks.
    for (const auto& entry : std::filesystem::directory_iterator(bag + "/data")) {
        payload.insert("data/" + entry.path().filename().string());
        bytes += static_cast<std::int64_t>(entry.file_size());
    }
    EXPECT_EQ(payload.size(), c.outputs);
    EXPECT_EQ(textOf(bag + "/bagit.txt"),
              "BagIt-Version: 1.0\nTag-File-Character-Encoding: UTF-8\n");
    expectManifest(bag, "manifest-sha256.txt", "sha256sum", payload);
    expectManifest(bag, "manifest-md5.txt", "md5sum", payload);
    // The tag manifest covers the other tag files and the report, but not itself.
    expectManifest(bag, "tagmanifest-sha256.txt", "sha256sum",
                   {"bagit.txt", "bag-info.txt", "manifest-sha256.txt", "manifest-md5.txt",
                    "tarnwick-report.json"});
    const std::vector<std::string> info = testing::lines(textOf(bag + "/bag-info.txt"));
    ASSERT_EQ(info.size(), 3u);
    EXPECT_EQ(info[0], "Source-Organization: Tarnwick Archive");
    EXPECT_EQ(info[1].rfind("Bagging-Date: 20", 0), 0u) << info[1];
    // Payload-Oxum is the byte total, a dot, then the file count: outputs of 1000 and 2000 bytes
    // give "3000.2".
    EXPECT_EQ(info[2],
              "Payload-Oxum: " + std::to_string(bytes) + "." + std::to_string(payload.size()));
    testing::expectValidReports({bag + "/tarnwick-report.json"});
    const testing::Json report = testing::readReport(bag + "/tarnwick-report.json");
    EXPECT_EQ(report["outputs"].size(), c.outputs);
    if (std::filesystem::exists(kBagitTool)) {
        const testing::Finished validated = testing::runToEnd(kBagitTool, {"--validate", bag});
        EXPECT_EQ(validated.status, 0) << validated.err;
    }
}

// The lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(Discs, Bag,
                         ::testing::Values(BagCase{"PlainDisc", kDiscs + "/disc.bin", 2},
                                           BagCase{"DiscWithMenus", kMenuDiscs + "/menu.bin", 6},
                                           BagCase{"DamagedDisc", kDiscs + "/damaged.bin", 2},
                                           BagCase{"CutDisc", kMenuDiscs + "/menu-cut.bin", 6, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bag, OfAStoppedScanIsNotLeftLookingComplete) {
    TempDir dir;
    const std::string input = dir / "huge.bin";
    testing::writeFile(input, testing::buildImage(kLayouts[0], {{.start = true}}));
    // Growing the file past its one start sector gives a run with no end in sight, so the scan is
    // still busy when interrupted.
    std::filesystem::resize_file(input, std::uintmax_t{64} << 30); // a run with no end in sight
    const std::string bag = dir / "bag";
    testing::ChildProcess child(kCli, {"--bag=" + bag, input});
    // Waiting for the begin line makes sure a run is under way before the signal.
    EXPECT_EQ(child.readLine().rfind("Processing ", 0), 0u);
    EXPECT_EQ(child.readLine(), "--- Track  1 ---");
    EXPECT_EQ(child.readLine().rfind("> MPEG data Begin", 0), 0u);
    child.signal(SIGINT);
    // 130 is 128 plus SIGINT's number 2: either the CLI's own exit status or how wait reports
    // death by that signal.
    EXPECT_EQ(child.wait(), 130) << child.err;
    EXPECT_TRUE(std::filesystem::exists(bag + "/tarnwick-report.json")) << "the report tells why";
    // Without these tag files the folder cannot pass as a complete bag.
    for (const char* tag : {"bagit.txt", "manifest-sha256.txt", "tagmanifest-sha256.txt"})
        EXPECT_FALSE(std::filesystem::exists(bag + "/" + tag)) << tag;
    if (std::filesystem::exists(kBagitTool)) {
        EXPECT_NE(testing::runToEnd(kBagitTool, {"--validate", bag}).status, 0);
    }
}

TEST(Bag, GoesOnlyIntoANewOrEmptyFolder) {
    TempDir dir;
    std::filesystem::create_directories(dir / "bag");
    testing::writeFile(dir / "bag/notes.txt", {'x'});
    // The folder already holds notes.txt, so the bag must be refused.
    const testing::Finished run =
        testing::runToEnd(kCli, {"--bag=" + (dir / "bag"), kDiscs + "/disc.bin"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("a bag goes into a new or empty folder"), std::string::npos) << run.err;
    // Nothing is written into the refused folder, and the file already there keeps its bytes.
    EXPECT_FALSE(std::filesystem::exists(dir / "bag/data/disc-1.mpg"));
    EXPECT_EQ(testing::readFile(dir / "bag/notes.txt"), testing::Bytes{'x'});
}

} // namespace
} // namespace tarnwick
