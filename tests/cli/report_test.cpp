// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-cli --report end to end: on authored discs, sheets, batches, stopped and failed
// scans, every report is valid, lists exactly the files on disk with their real SHA-256, and
// agrees with the log; none is ever left half written.
#include "child_process.h"
#include "cli_under_test.h"
#include "image_builder.h"
#include "report_checks.h"
#include "temp_dir.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::expectOutputsOnDisk;
using testing::expectRunsAgreeWithLog;
using testing::expectValidReports;
using testing::Json;
using testing::lines;
using testing::namesIn;
using testing::readReport;
using testing::TempDir;

using testing::kCli;
using testing::kDiscs;

std::string disc(const std::string& name) {
    return kDiscs + "/" + name;
}

// Takes the names by value and sorts the copy, so they compare with namesIn's sorted list.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::ranges::sort(names);
    return names;
}

// One authored input run with --report. The outputs field holds suffixes in the order the report
// lists its outputs, and damagedInFirst is compared with damagedSectorCount of outputs[0].
struct ReportCase {
    const char* name;
    std::vector<std::string> args; // before the input
    const char* input;
    int exitStatus;
    const char* status;
    std::vector<std::string> outputs; // names after the base "movie"
    const char* layoutChosen;         // of every data file
    std::size_t dataFiles;
    std::int64_t damagedInFirst; // damaged sectors in the first output
};

void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

class DiscReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(DiscReport, ListsTheFilesOnDiskTheirRunsAndDamage) {
    const ReportCase& c = GetParam();
    TempDir dir;
    std::vector<std::string> args = c.args;
    // Setting the base with -o puts the report at movie-report.json, next to the outputs.
    args.insert(args.end(), {"--report", "-o", dir / "movie", disc(c.input)});
    const testing::Finished run = testing::runToEnd(kCli, args);
    // EXPECT rather than ASSERT, so the report is still checked when the exit status is wrong.
    EXPECT_EQ(run.status, c.exitStatus) << run.err;
    expectValidReports({dir / "movie-report.json"});
    const Json report = readReport(dir / "movie-report.json");

    EXPECT_EQ(report["program"]["name"], "tarnwick-cli");
    EXPECT_EQ(report["input"]["given"], disc(c.input));
    EXPECT_EQ(report["outcome"]["status"], c.status);
    EXPECT_EQ(report["outcome"]["exitStatus"], c.exitStatus);
    // The report's log must equal standard output split into lines.
    EXPECT_EQ(report["log"], lines(run.out)) << "the log as printed";
    ASSERT_EQ(report["input"]["dataFiles"].size(), c.dataFiles);
    for (const Json& file : report["input"]["dataFiles"])
        EXPECT_EQ(file["layoutChosen"], c.layoutChosen);
    std::vector<std::string> files;
    for (const std::string& name : c.outputs)
        files.push_back(dir / ("movie" + name));
    expectOutputsOnDisk(report, files);
    expectRunsAgreeWithLog(report);
    // NothingFound lists no outputs, so it has no first output to read a damage count from.
    if (!c.outputs.empty()) {
        EXPECT_EQ(report["outputs"][0]["damagedSectorCount"], c.damagedInFirst);
    }
    // A stream with time stamps tells where each of its damaged sectors plays, in disc order.
    for (const Json& output : report["outputs"]) {
        // Skips outputs without stream facts or without a play time.
        if (output["stream"].is_null() || output["stream"]["playTime"].is_null())
            continue;
        // Only the first run's damage is checked. Play times must not fall and must not pass the
        // stream's play time: 1.0, 1.0, 2.5 in a 10-second stream passes, but 2.5 followed by 1.0
        // fails.
        double previous = 0;
        for (const Json& damaged : output["runs"][0]["damagedSectors"]) {
            ASSERT_FALSE(damaged["playTime"].is_null()) << damaged.dump();
            EXPECT_GE(damaged["playTime"].get<double>(), previous);
            EXPECT_LE(damaged["playTime"], output["stream"]["playTime"]);
            previous = damaged["playTime"].get<double>();
        }
    }

    std::vector<std::string> names{"movie-report.json"};
    for (const std::string& name : c.outputs)
        names.push_back("movie" + name);
    // Any file left besides the report and the outputs, such as a temporary report, makes the
    // lists differ.
    EXPECT_EQ(namesIn(dir.path()), sorted(names)) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(
    Discs, DiscReport,
    ::testing::Values(
        ReportCase{
            "PlainDisc", {}, "disc.bin", 0, "finished", {"-1.mpg", "-2.mpg"}, "detected", 1, 0},
        ReportCase{"DamagedDisc",
                   {},
                   "damaged.bin",
                   0,
                   "finished",
                   {"-1.mpg", "-2.mpg"},
                   "detected",
                   1,
                   4},
        ReportCase{"Damaged2336Given",
                   {"--method=2336"},
                   "damaged2336.bin",
                   0,
                   "finished",
                   {"-1.mpg", "-2.mpg"},
                   "given",
                   1,
                   4},
        ReportCase{"SvcdAutoEnding",
                   {"-a"},
                   "svcd.bin",
                   0,
                   "finished",
                   {"-1.mpg", "-2.mpg"},
                   "detected",
                   1,
                   0},
        ReportCase{"TocSheetOfFiveDataFiles",
                   {},
                   "vcdx.toc",
                   0,
                   "finished",
                   {"-1.mpg", "-2.mpg"},
                   "sheet",
                   5,
                   0},
        ReportCase{"CueSheet", {}, "disc.cue", 0, "finished", {"-1.mpg", "-2.mpg"}, "sheet", 1, 0},
        ReportCase{"DatFile", {}, "AVSEQ01.DAT", 0, "finished", {".mpg"}, "detected", 1, 0},
        ReportCase{"NothingFound", {}, "track1.mpg", 3, "nothingFound", {}, "detected", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Report, RunsOfOneTrackNumberAreOneFileHashedWhole) {
    TempDir dir;
    // Builds nine sectors as three runs of three sectors each, for tracks 1, 2 and 1. Each run is
    // marked start on its first sector and end on its last.
    std::vector<testing::SectorShape> sectors;
    for (const std::uint8_t track : {1, 2, 1})
        for (int i = 0; i < 3; ++i)
            sectors.push_back({.start = i == 0, .end = i == 2, .track = track});
    testing::writeFile(dir / "disc.bin", testing::buildImage(kLayout2352, sectors));
    const testing::Finished run =
        testing::runToEnd(kCli, {"--report", dir / "disc.bin", "-o", dir / "movie"});
    ASSERT_EQ(run.status, 0) << run.err;
    expectValidReports({dir / "movie-report.json"});
    const Json report = readReport(dir / "movie-report.json");
    // The two runs of track 1 go to one file, movie-1.mpg, so its size and SHA-256 cover both runs
    // together.
    expectOutputsOnDisk(report, {dir / "movie-1.mpg", dir / "movie-2.mpg"});
    expectRunsAgreeWithLog(report);
    // Output 0 is track 1 and holds both of its runs.
    EXPECT_EQ(report["outputs"][0]["runs"].size(), 2u);
}

// A disc with menus, cut short in its last track: each item's file is an item's, every run
// gives its LSNs and, as the disc's tables place its end, the sectors the input lacks of it.
TEST(Report, OfACutDiscWithMenusNamesItemsLsnsAndWhatIsLacking) {
    TempDir dir;
    const testing::Finished run = testing::runToEnd(
        kCli, {"--report", "-o", dir / "movie", testing::kMenuDiscs + "/menu-cut.bin"});
    ASSERT_EQ(run.status, 4) << run.err; // finished, but the input was cut
    expectValidReports({dir / "movie-report.json"});
    const Json report = readReport(dir / "movie-report.json");
    std::vector<std::string> files;
    for (const char* name :
         {"-item0001.mpg", "-item0002.mpg", "-item0003.mpg", "-item0005.mpg", "-1.mpg", "-2.mpg"})
        files.push_back(dir / (std::string("movie") + name));
    expectOutputsOnDisk(report, files);
    expectRunsAgreeWithLog(report);

    const Json& outputs = report["outputs"];
    ASSERT_EQ(outputs.size(), 6u);
    EXPECT_EQ(outputs[0]["kind"], "item");
    EXPECT_EQ(outputs[0]["number"], 1);
    const Json& still = outputs[0]["runs"][0];
    EXPECT_EQ(still["firstLsn"], 225); // the segment area's first sector
    // lastLsn is inclusive: a run of 10 sectors that starts at 225 ends at 234.
    EXPECT_EQ(still["lastLsn"], 225 + still["sectors"].get<std::int64_t>() - 1);
    // A run the input holds whole has a cutSectors of 0, not null.
    EXPECT_EQ(still["cutSectors"], 0);
    // The fourth output is item 5, since the files listed include no item 4.
    EXPECT_EQ(outputs[3]["number"], 5);
    EXPECT_EQ(outputs[4]["kind"], "track");
    // Track 1's start and its chapter, both from ENTRIES.
    ASSERT_EQ(outputs[4]["chapters"].size(), 2u);
    EXPECT_FALSE(outputs[4]["chapters"][1]["lsn"].is_null());
    // Track 2 is where the input ends. Its run has a positive cutSectors, and neither the run nor
    // its output is complete; closedRun still counts it through cutSectors.
    EXPECT_GT(outputs[5]["runs"][0]["cutSectors"].get<std::int64_t>(), 0);
    EXPECT_FALSE(outputs[5]["complete"].get<bool>());
    EXPECT_FALSE(outputs[5]["runs"][0]["complete"].get<bool>());
    EXPECT_TRUE(outputs[4]["complete"].get<bool>());
    EXPECT_EQ(report["outcome"]["exitStatus"], 4);
    // missing is an empty array, not null, when the input ends inside a track rather than before
    // one.
    EXPECT_EQ(report["outcome"]["missing"], Json::array());
}

// The same disc cut where its last track begins: that track is missing, told in the log and the
// report, and the scan exits 4; every file it wrote is whole. In a batch the worst status wins:
// 1 before 4 before 3 before 0.
TEST(Report, OfADiscCutBeforeATrackNamesItMissing) {
    TempDir dir;
    const std::string cut = testing::kMenuDiscs + "/menu-cut.bin";
    std::filesystem::copy_file(cut, dir / "cut.bin");
    // The 70 raw sectors removed here are the first track-2 sectors menu-cut.bin still held. The
    // copy now ends where track 2 would begin, so no part of track 2 is left.
    std::filesystem::resize_file(dir / "cut.bin",
                                 std::filesystem::file_size(cut) - 70 * 2352); // track 2's start
    const testing::Finished run =
        testing::runToEnd(kCli, {"--report", "-o", dir / "movie", dir / "cut.bin"});
    ASSERT_EQ(run.status, 4) << run.err;
    const std::vector<std::string> log = lines(run.out);
    ASSERT_GE(log.size(), 2u);
    // The Missing line comes just before "Finished".
    EXPECT_EQ(log[log.size() - 2], "> Missing: track 2, the input ends before it");
    EXPECT_EQ(log.back(), "Finished");
    expectValidReports({dir / "movie-report.json"});
    const Json report = readReport(dir / "movie-report.json");
    expectRunsAgreeWithLog(report);
    EXPECT_EQ(report["outcome"]["missing"],
              Json::parse(R"([{"kind": "track", "number": 2, "reason": "outsideInput"}])"));
    // Five outputs, the four items and track 1, each of them whole.
    ASSERT_EQ(report["outputs"].size(), 5u);
    for (const Json& output : report["outputs"])
        EXPECT_TRUE(output["complete"].get<bool>()) << output["path"];

    // Four all-zero raw sectors make an input in which nothing is found, which exits with 3.
    testing::writeFile(dir / "none.bin", std::vector<std::uint8_t>(2352 * 4, 0));
    // A cut input with an empty one gives 4 in either order. A cut input with a file that does not
    // exist gives 1, and two empty inputs give 3.
    for (const auto& [inputs, status] : std::vector<std::pair<std::vector<std::string>, int>>{
             {{dir / "none.bin", dir / "cut.bin"}, 4},
             {{dir / "cut.bin", dir / "none.bin"}, 4},
             {{dir / "cut.bin", dir / "missing.bin"}, 1},
             {{dir / "none.bin", dir / "none.bin"}, 3}}) {
        const testing::Finished batch = testing::runToEnd(kCli, inputs);
        EXPECT_EQ(batch.status, status) << inputs.front() << " " << inputs.back();
    }
}

// The disc field is JSON text, compared whole with the report's disc part.
struct DiscCase {
    const char* name;
    std::string input;
    const char* disc; // the report's disc part, as JSON
};

void PrintTo(const DiscCase& c, std::ostream* os) {
    *os << c.name;
}

class DiscPart : public ::testing::TestWithParam<DiscCase> {};

// What the disc's tables say of it, each where it was read intact, and a count of items and
// tracks that is that of the files they went to.
TEST_P(DiscPart, TellsTheDiscAsItsTablesOrSectorsDescribeIt) {
    const DiscCase& c = GetParam();
    TempDir dir;
    const testing::Finished run =
        testing::runToEnd(kCli, {"--report", "-o", dir / "movie", c.input});
    ASSERT_EQ(run.status, 0) << run.err;
    expectValidReports({dir / "movie-report.json"});
    const Json report = readReport(dir / "movie-report.json");
    EXPECT_EQ(report["disc"], Json::parse(c.disc));
    // A null disc part, as the .DAT file gives, has no counts to compare.
    if (report["disc"].is_null())
        return;
    // Counts outputs by kind. The map's operator[] starts a missing kind at 0, so a disc without
    // items is compared with 0.
    std::map<std::string, std::int64_t> files;
    for (const Json& output : report["outputs"])
        ++files[output["kind"].get<std::string>()];
    EXPECT_EQ(report["disc"]["items"], files["item"]);
    EXPECT_EQ(report["disc"]["tracks"], files["track"]);
}

// The image and its TOC sheet are held to this same disc part: reading through the sheet must
// describe the disc the same way.
constexpr const char* kMenuDisc = R"({"kind": "VCD 2.0", "albumId": "TARNWICK_MENUS",
    "volumeId": "MENU", "volumeNumber": 1, "volumeCount": 2, "items": 4, "tracks": 2,
    "entryPoints": 3, "source": "tables", "tablesRead": ["INFO", "ENTRIES", "directory"], "setAside": []})";

INSTANTIATE_TEST_SUITE_P(
    Discs, DiscPart,
    ::testing::Values(DiscCase{"VcdWithMenus", testing::kMenuDiscs + "/menu.bin", kMenuDisc},
                      DiscCase{"ThroughTocSheet", testing::kMenuDiscs + "/menu.toc", kMenuDisc},
                      DiscCase{"SvcdWithMenus", testing::kMenuDiscs + "/svcd.bin",
                               R"({"kind": "SVCD", "albumId": "TARNWICK_MENUS", "volumeId": "MENU",
                     "volumeNumber": 1, "volumeCount": 2, "items": 2, "tracks": 2,
                     "entryPoints": 3, "source": "tables",
                     "tablesRead": ["INFO", "ENTRIES", "directory"], "setAside": []})"},
                      // INFO and the directory lost: ENTRIES tells the kind and places the tracks,
                      // the sectors' fields the items.
                      DiscCase{"InfoAndDirectoryLost", testing::kMenuDiscs + "/menu-noinfo.bin",
                               R"({"kind": "VCD 2.0", "albumId": null, "volumeId": null,
                     "volumeNumber": null, "volumeCount": null, "items": 4, "tracks": 2,
                     "entryPoints": 3, "source": "tablesAndSectorFields",
                     "tablesRead": ["ENTRIES"], "setAside": []})"},
                      DiscCase{
                          "EveryTableLost", testing::kMenuDiscs + "/menu-notables.bin",
                          R"({"kind": null, "albumId": null, "volumeId": null, "volumeNumber": null,
                     "volumeCount": null, "items": 4, "tracks": 2, "entryPoints": null,
                     "source": "sectorFields", "tablesRead": [], "setAside": []})"},
                      DiscCase{"Vcd11WithoutItems", disc("vcd11.bin"),
                               R"({"kind": "VCD 1.1", "albumId": null, "volumeId": "VIDEOCD",
                     "volumeNumber": 1, "volumeCount": 1, "items": 0, "tracks": 2,
                     "entryPoints": 2, "source": "tables",
                     "tablesRead": ["INFO", "ENTRIES", "directory"], "setAside": []})"},
                      DiscCase{"DatFileHoldsNoTables", disc("AVSEQ01.DAT"), "null"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Report, EveryInputOfABatchHasItsReportAlsoTheOneThatFailed) {
    TempDir dir;
    std::filesystem::copy_file(disc("AVSEQ01.DAT"), dir / "A.DAT");
    std::filesystem::copy_file(disc("AVSEQ01.DAT"), dir / "B.DAT");
    // The missing middle input fails and the batch exits with 1, yet B is still scanned. Each of
    // the three inputs gets a report named after its own base.
    const testing::Finished run =
        testing::runToEnd(kCli, {"--report", dir / "A.DAT", dir / "missing.bin", dir / "B.DAT"});
    EXPECT_EQ(run.status, 1);
    expectValidReports({dir / "A-report.json", dir / "missing-report.json", dir / "B-report.json"});
    for (const char* base : {"A", "B"}) {
        const Json report = readReport(dir / (std::string(base) + "-report.json"));
        EXPECT_EQ(report["outcome"]["status"], "finished");
        expectOutputsOnDisk(report, {dir / (std::string(base) + ".mpg")});
        expectRunsAgreeWithLog(report);
    }
    const Json failed = readReport(dir / "missing-report.json");
    EXPECT_EQ(failed["outcome"]["status"], "failed");
    EXPECT_EQ(failed["outcome"]["exitStatus"], 1);
    EXPECT_EQ(failed["outcome"]["message"],
              "Can't perform File Operation: " + (dir / "missing.bin") +
                  ": No such file or directory");
    // The size of an input that could not be opened is null.
    EXPECT_EQ(failed["input"]["size"], nullptr);
    EXPECT_TRUE(failed["outputs"].empty());
    EXPECT_EQ(namesIn(dir.path()), sorted({"A.DAT", "A.mpg", "A-report.json", "B.DAT", "B.mpg",
                                           "B-report.json", "missing-report.json"}));
}

// Two inputs of one base: the second replaces neither the first's run nor its report.
TEST(Report, NoInputOfABatchReplacesAnotherInputsReport) {
    TempDir dir;
    // disc.bin and disc.img share the base "disc", so both would write disc-report.json and
    // disc-1.mpg.
    std::filesystem::copy_file(disc("disc.bin"), dir / "disc.bin");
    // A built image holding one run of two sectors.
    testing::writeFile(dir / "disc.img",
                       testing::buildImage(kLayout2352, {{.start = true}, {.end = true}}));
    const testing::Finished run =
        testing::runToEnd(kCli, {"--report", dir / "disc.bin", dir / "disc.img"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("tarnwick-cli: " + dir / "disc.img" + ": not replacing " +
                           dir / "disc-report.json" + ", written from " + dir / "disc.bin" +
                           " in this batch\n"),
              std::string::npos)
        << run.err;
    expectValidReports({dir / "disc-report.json"});
    const Json report = readReport(dir / "disc-report.json");
    // The report kept is the one written from the first input.
    EXPECT_EQ(report["input"]["given"], dir / "disc.bin");
    expectOutputsOnDisk(report, {dir / "disc-1.mpg", dir / "disc-2.mpg"});
    EXPECT_EQ(namesIn(dir.path()),
              sorted({"disc.bin", "disc.img", "disc-1.mpg", "disc-2.mpg", "disc-report.json"}));
}

// A .DAT file's one output has the name an image's first track took: that input declines.
TEST(Report, OfAnInputDeclinedInABatchNamesTheFileKept) {
    TempDir dir;
    // A.bin writes A-1.mpg and A-2.mpg. The single output of A-1.DAT would also be A-1.mpg, so
    // that second input declines.
    std::filesystem::copy_file(disc("disc.bin"), dir / "A.bin");
    std::filesystem::copy_file(disc("AVSEQ01.DAT"), dir / "A-1.DAT");
    const testing::Finished run =
        testing::runToEnd(kCli, {"--report", dir / "A.bin", dir / "A-1.DAT"});
    EXPECT_EQ(run.status, 1);
    // The declined input still gets a valid report, which has no outputs.
    expectValidReports({dir / "A-report.json", dir / "A-1-report.json"});
    const Json declined = readReport(dir / "A-1-report.json");
    EXPECT_EQ(declined["outcome"]["status"], "declined");
    EXPECT_EQ(declined["outcome"]["message"], "not replacing " + dir / "A-1.mpg");
    EXPECT_TRUE(declined["outputs"].empty());
    expectOutputsOnDisk(readReport(dir / "A-report.json"), {dir / "A-1.mpg", dir / "A-2.mpg"});
}

TEST(Report, AScanFailedMidwayKeepsTheFilesWrittenUntilThen) {
    TempDir dir;
    // A folder at the path of movie-2.mpg makes writing the second output fail.
    std::filesystem::create_directory(dir / "movie-2.mpg"); // the second run cannot be written
    const testing::Finished run =
        testing::runToEnd(kCli, {"--report", disc("disc.bin"), "-o", dir / "movie"});
    EXPECT_EQ(run.status, 1);
    expectValidReports({dir / "movie-report.json"});
    const Json report = readReport(dir / "movie-report.json");
    EXPECT_EQ(report["outcome"]["status"], "failed");
    EXPECT_NE(report["outcome"]["message"].get<std::string>().find(dir / "movie-2.mpg"),
              std::string::npos);
    // Only movie-1.mpg is listed as an output. The folder is named solely as unfinishedRun's
    // output.
    expectOutputsOnDisk(report, {dir / "movie-1.mpg"});
    expectRunsAgreeWithLog(report);
    EXPECT_TRUE(report["outputs"][0]["complete"].get<bool>());
    EXPECT_EQ(report["outcome"]["unfinishedRun"]["output"], dir / "movie-2.mpg");
    // The folder stays where it was, and no temporary report is left beside it.
    EXPECT_EQ(namesIn(dir.path()), sorted({"movie-1.mpg", "movie-2.mpg", "movie-report.json"}));
}

TEST(Report, AStoppedScanSaysSoAndListsTheRunItCutShort) {
    TempDir dir;
    const std::string input = dir / "huge.bin";
    // One raw sector that starts a run, followed by zero bytes up to 64 GiB. The run cannot end
    // before the signal arrives.
    const Bytes start = testing::buildImage(kLayout2352, {{.start = true}});
    testing::writeFile(input, start);
    std::filesystem::resize_file(input, std::uintmax_t{64} << 30); // a run with no end in sight
    testing::ChildProcess child(kCli, {"--report", input, "-o", dir / "movie"});
    // Reads up to the Begin line, so SIGINT arrives while the run is being copied.
    EXPECT_EQ(child.readLine().rfind("Processing ", 0), 0u);
    EXPECT_EQ(child.readLine(), "--- Track  1 ---");
    EXPECT_EQ(child.readLine().rfind("> MPEG data Begin", 0), 0u);
    child.signal(SIGINT);
    // 130 is 128 plus SIGINT's number 2, the usual exit status for an interrupt.
    EXPECT_EQ(child.wait(), 130) << child.err;
    expectValidReports({dir / "movie-report.json"});
    const Json report = readReport(dir / "movie-report.json");
    EXPECT_EQ(report["outcome"]["status"], "stopped");
    EXPECT_EQ(report["outcome"]["exitStatus"], 130);
    EXPECT_EQ(report["log"].back(), "Break");
    // The rest of the input was never read: no checksum of it is made up.
    EXPECT_TRUE(report["input"]["checksums"].is_null());
    expectOutputsOnDisk(report, {dir / "movie-1.mpg"});
    expectRunsAgreeWithLog(report);
    EXPECT_FALSE(report["outputs"][0]["complete"].get<bool>());
    // The unfinished run equals the output's first run, field for field.
    EXPECT_EQ(report["outcome"]["unfinishedRun"]["run"], report["outputs"][0]["runs"][0]);
    EXPECT_GT(report["outputs"][0]["size"].get<std::int64_t>(), 0);
    EXPECT_EQ(namesIn(dir.path()), sorted({"huge.bin", "movie-1.mpg", "movie-report.json"}));
}

TEST(Report, ToStandardOutputWithTheLogOnStandardError) {
    TempDir dir;
    const testing::Finished run =
        testing::runToEnd(kCli, {"--report=-", disc("disc.bin"), "-o", dir / "movie"});
    ASSERT_EQ(run.status, 0) << run.err;
    testing::writeFile(dir / "stdout.json", Bytes(run.out.begin(), run.out.end()));
    expectValidReports({dir / "stdout.json"});
    const Json report = readReport(dir / "stdout.json");
    EXPECT_EQ(report["log"], lines(run.err));
    expectOutputsOnDisk(report, {dir / "movie-1.mpg", dir / "movie-2.mpg"});
    EXPECT_FALSE(std::filesystem::exists(dir / "movie-report.json"));
}

TEST(Report, ToAFileNamedReplacingAnOlderReport) {
    TempDir dir;
    // A three-byte file of old text at r.json must be replaced by a valid report.
    testing::writeFile(dir / "r.json", Bytes{'o', 'l', 'd'});
    const testing::Finished run =
        testing::runToEnd(kCli, {"--report=" + (dir / "r.json"), disc("AVSEQ01.DAT"), dir / "m"});
    ASSERT_EQ(run.status, 0) << run.err;
    expectValidReports({dir / "r.json"});
    expectOutputsOnDisk(readReport(dir / "r.json"), {dir / "m.mpg"});
    // No temporary file is left beside the report.
    EXPECT_EQ(namesIn(dir.path()), sorted({"m.mpg", "r.json"}));
}

TEST(Report, OfAnInputWhoseNameIsNoUtf8IsStillValid) {
    TempDir dir;
    // The bytes 0xFF and 0xFE are not valid UTF-8. The report must show each one as U+FFFD so the
    // JSON stays valid.
    const std::string input = dir / "disc\xff\xfe.bin";
    std::filesystem::copy_file(disc("disc.bin"), input);
    const testing::Finished run = testing::runToEnd(kCli, {"--report", input, "-o", dir / "movie"});
    ASSERT_EQ(run.status, 0) << run.err;
    expectValidReports({dir / "movie-report.json"});
    const Json report = readReport(dir / "movie-report.json");
    EXPECT_EQ(report["input"]["given"], dir / "disc\uFFFD\uFFFD.bin") << "shown as U+FFFD";
    expectOutputsOnDisk(report, {dir / "movie-1.mpg", dir / "movie-2.mpg"});
}

// A report that cannot be written fails the input, and never takes the place of a disc image.
TEST(Report, ThatCannotBeWrittenFailsAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::filesystem::copy_file(disc("disc.bin"), dir / "disc.bin");
    const Bytes image = testing::readFile(dir / "disc.bin");
    // The first case names the input image itself as the report path. The second names a file
    // inside a folder that does not exist.
    const struct {
        std::string report;
        std::string message;
    } cases[] = {
        {dir / "disc.bin", dir / "disc.bin"},
        {dir / "none/r.json", dir / "none/r.json: No such file or directory"},
    };
    for (const auto& c : cases) {
        const testing::Finished run = testing::runToEnd(
            kCli, {"--report=" + c.report, dir / "disc.bin", "-o", dir / "movie"});
        EXPECT_EQ(run.status, 1) << c.report;
        EXPECT_NE(run.err.find("Can't perform File Operation: " + c.message), std::string::npos)
            << run.err;
    }
    // The image is byte for byte as before, although the report was pointed at it.
    EXPECT_EQ(testing::readFile(dir / "disc.bin"), image);
    // Only the image and the two track files remain, with no report and no temporary file.
    EXPECT_EQ(namesIn(dir.path()), sorted({"disc.bin", "movie-1.mpg", "movie-2.mpg"}));
}

// The null or full device (minor 3 or 7): a node of its own in folder where this user may make
// one, so a fault here can never turn the machine's own /dev/null into a file.
std::string memoryDevice(const TempDir& folder, const std::string& name, unsigned minor) {
    const std::string node = folder / name;
    // Major 1 with minor 3 or 7 gives a character device. mknod succeeds only for a user with the
    // privilege to make device nodes.
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0)
        return node;
    // Root gets an empty string, and the test skips, rather than falling back to the system's own
    // device. Any other user falls back to /dev, where it cannot replace the node.
    return ::geteuid() == 0 ? std::string() : "/dev/" + name;
}

// A report named as a pipe or device is written to it, as standard output is; a link leads to
// the file it names and stays a link; a folder, socket or block device is never written over.
TEST(Report, IsWrittenToWhatItsPathNames) {
    TempDir dir;
    TempDir devices;
    const std::string null = memoryDevice(devices, "null", 3);
    const std::string full = memoryDevice(devices, "full", 7);
    if (null.empty() || full.empty())
        GTEST_SKIP() << "no device node can be made here";
    std::filesystem::create_directory(dir / "folder");
    // link.json points at real.json, which holds "old". The report must go through the link into
    // real.json, and link.json must stay a link.
    testing::writeFile(dir / "real.json", Bytes{'o', 'l', 'd'});
    std::filesystem::create_symlink(dir / "real.json", dir / "link.json");
    std::filesystem::create_symlink(dir / "folder", dir / "link-to-folder");
    const struct {
        std::string report;
        int exitStatus;
        std::string message; // in standard error
    } cases[] = {
        {null, 0, ""},
        {full, 1, full + ": No space left on device"},
        {dir / "link.json", 0, ""},
        {dir / "folder", 1, dir / "folder: Not a file a report can be written to"},
        {dir / "link-to-folder", 1, dir / "link-to-folder: Not a file a report can be written to"},
    };
    // Each case writes the report of the same .DAT file. The null device takes all of it, while
    // the full device fails with "No space left on device" and exit status 1.
    for (const auto& c : cases) {
        const testing::Finished run =
            testing::runToEnd(kCli, {"--report=" + c.report, disc("AVSEQ01.DAT"), "-o", dir / "m"});
        EXPECT_EQ(run.status, c.exitStatus) << c.report << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Both device nodes are still character devices afterwards, not regular files.
    for (const std::string& device : {null, full}) {
        struct stat st {};
        ASSERT_EQ(::stat(device.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << device << " is still the device";
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.json"));
    // real.json now holds a valid report, written through the link.
    expectValidReports({dir / "real.json"});
    // Neither the folder nor the link to it received anything.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
    EXPECT_EQ(namesIn(dir.path()),
              sorted({"folder", "link-to-folder", "link.json", "m.mpg", "real.json"}));
}

TEST(Report, ToAPipeIsReadByItsReader) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::string received;
    // The reader's open blocks until a writer opens the pipe. It then reads until end of file,
    // which comes when every writer has closed it.
    std::thread reader([&] {
        const int fd = ::open((dir / "pipe").c_str(), O_RDONLY | O_CLOEXEC);
        char buffer[4096];
        for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
    });
    const testing::Finished run =
        testing::runToEnd(kCli, {"--report=" + (dir / "pipe"), disc("AVSEQ01.DAT"), dir / "m"});
    // Should the report never come, a writer's open and close lets the reader end.
    ::close(::open((dir / "pipe").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    // The reader has finished, so received holds everything that was written to the pipe.
    reader.join();
    ASSERT_EQ(run.status, 0) << run.err;
    testing::writeFile(dir / "received.json", Bytes(received.begin(), received.end()));
    expectValidReports({dir / "received.json"});
    // The report's log equals standard output, so the whole report came through the pipe.
    EXPECT_EQ(readReport(dir / "received.json")["log"], lines(run.out));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "pipe").c_str(), &st), 0);
    // The pipe is still a FIFO, not replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace
} // namespace tarnwick
