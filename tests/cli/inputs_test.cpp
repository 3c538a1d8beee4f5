// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-cli on every input a user hands it: sheets, batches, auto layout, nothing found, and
// hostile inputs and outputs.
#include "batch_summary.h"
#include "child_process.h"
#include "cli_under_test.h"
#include "image_builder.h"
#include "scan/log_lines.h"
#include "temp_dir.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::lines;
using testing::TempDir;

using testing::kCli;
using testing::kDiscs;

std::string disc(const std::string& name) {
    return kDiscs + "/" + name;
}

// Keeps, in log order, each line that begins with the prefix, so comparing against a vector checks
// order as well as count; rfind with position 0 only tests the start of the line.
std::vector<std::string> linesStartingWith(const std::string& out, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : lines(out))
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

// A sheet gives the same runs as its data files: both mastered tracks, byte for byte, and one
// "Processing" line for each data file scanned, in the layout its track mode gives.
struct SheetCase {
    // Test name, made by the name generator below and printed by PrintTo when a case fails.
    const char* name;
    // Sheet file under kDiscs that is handed to the CLI as its only input.
    const char* sheet;
    std::vector<std::string> processing; // data file and method of each set-up line
};

// Makes gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

class Sheet : public ::testing::TestWithParam<SheetCase> {};

// Output base dir/"movie" gives one numbered file per mastered track. Exactly one "Finished" line
// is expected even when the sheet spans five data files, because the whole sheet is a single
// input.
TEST_P(Sheet, GivesTheRunsOfItsDataFiles) {
    const SheetCase& c = GetParam();
    TempDir dir;
    const testing::Finished run = testing::scanQuietly({}, disc(c.sheet), dir / "movie");
    ASSERT_EQ(run.status, 0) << run.out;
    // Each expected set-up line names its data file by the full kDiscs path, in the order the
    // sheet lists it.
    std::vector<std::string> expected;
    for (const std::string& line : c.processing)
        expected.push_back("Processing " + disc(line));
    EXPECT_EQ(linesStartingWith(run.out, "Processing "), expected) << run.out;
    EXPECT_EQ(linesStartingWith(run.out, "Finished").size(), 1u);
    EXPECT_EQ(testing::readFile(dir / "movie-1.mpg"), testing::readFile(disc("track1.mpg")));
    EXPECT_EQ(testing::readFile(dir / "movie-2.mpg"), testing::readFile(disc("track2.mpg")));
}

// The cdrdao and per-track cue cases list five data files for one disc, pregaps included, and each
// one gets its own set-up line; the 2336 cases must report 2336B/Sector for every file.
INSTANTIATE_TEST_SUITE_P(
    Sheets, Sheet,
    ::testing::Values(
        SheetCase{"VcdimagerCue", "disc.cue", {"disc.bin using 2352B/Sector"}},
        SheetCase{"VcdxbuildCue", "vcdx.cue", {"vcdx.bin using 2352B/Sector"}},
        SheetCase{"Cue2336", "vcdx2336.cue", {"vcdx2336.bin using 2336B/Sector"}},
        SheetCase{"CdrdaoToc",
                  "vcdx.toc",
                  {"vcdx_01.img using 2352B/Sector", "vcdx_02_pregap.img using 2352B/Sector",
                   "vcdx_02.img using 2352B/Sector", "vcdx_03_pregap.img using 2352B/Sector",
                   "vcdx_03.img using 2352B/Sector"}},
        SheetCase{
            "CdrdaoToc2336",
            "vcdx2336.toc",
            {"vcdx2336_01.img using 2336B/Sector", "vcdx2336_02_pregap.img using 2336B/Sector",
             "vcdx2336_02.img using 2336B/Sector", "vcdx2336_03_pregap.img using 2336B/Sector",
             "vcdx2336_03.img using 2336B/Sector"}},
        SheetCase{"OneFilePerTrackCue",
                  "vcdx-tracks.cue",
                  {"vcdx_01.img using 2352B/Sector", "vcdx_02_pregap.img using 2352B/Sector",
                   "vcdx_02.img using 2352B/Sector", "vcdx_03_pregap.img using 2352B/Sector",
                   "vcdx_03.img using 2352B/Sector"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same bytes named twice are scanned once: no run is appended to itself.
TEST(Sheet, OneDataFileNamedTwoWaysGivesEachRunOnce) {
    // Both FILE lines point at the same disc.bin, the second through "/./". The names differ as
    // strings, so seeing a single "Processing" line shows the CLI recognises that the files are
    // the same. Track 2's INDEX 00:06:00 is 6 seconds × 75 sectors, which is sector 450.
    TempDir dir;
    const std::string text = "FILE \"" + disc("disc.bin") +
                             "\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n"
                             "FILE \"" +
                             kDiscs +
                             "/./disc.bin\" BINARY\n  TRACK 02 MODE2/2352\n"
                             "    INDEX 01 00:06:00\n";
    // The FILE lines hold absolute paths, so it does not matter where the sheet itself is written.
    testing::writeFile(dir / "twice.cue", Bytes(text.begin(), text.end()));
    const testing::Finished run = testing::runToEnd(kCli, {"-o", dir / "movie", dir / "twice.cue"});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(linesStartingWith(run.out, "Processing ").size(), 1u) << run.out;
    EXPECT_EQ(testing::readFile(dir / "movie-1.mpg"), testing::readFile(disc("track1.mpg")));
    EXPECT_EQ(testing::readFile(dir / "movie-2.mpg"), testing::readFile(disc("track2.mpg")));
}

// The byte list spells a one-track cue whose FILE entry is the relative name gone.bin.
TEST(Sheet, NamingAMissingDataFileFailsNamingIt) {
    TempDir dir;
    testing::writeFile(dir / "disc.cue",
                       Bytes{'F', 'I', 'L', 'E', ' ',  '"', 'g', 'o', 'n', 'e',  '.', 'b', 'i',
                             'n', '"', ' ', 'B', 'I',  'N', 'A', 'R', 'Y', '\n', ' ', 'T', 'R',
                             'A', 'C', 'K', ' ', '0',  '1', ' ', 'M', 'O', 'D',  'E', '2', '/',
                             '2', '3', '5', '2', '\n', ' ', ' ', 'I', 'N', 'D',  'E', 'X', ' ',
                             '0', '1', ' ', '0', '0',  ':', '0', '0', ':', '0',  '0', '\n'});
    // Runs with no -o; the failure is expected before any set-up line is logged.
    const testing::Finished run = testing::runToEnd(kCli, {dir / "disc.cue"});
    EXPECT_EQ(run.status, 1);
    // The error must name dir/gone.bin, so a relative name in a sheet is resolved against the
    // sheet's own folder.
    EXPECT_NE(run.err.find(dir / "gone.bin"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// The layout comes from the image unless chosen; a scan that finds nothing says why and exits 3.
struct MethodCase {
    const char* name;
    // Options placed ahead of -o and the image, e.g. {"--method=2352"} or {"-m", "2336"}.
    std::vector<std::string> options;
    const char* image;
    // Expected exit status: 0 when runs are found, 3 when nothing is found.
    int status;
    std::string setUp;       // how the set-up line ends
    std::string nothingLine; // empty when runs are found
};

void PrintTo(const MethodCase& c, std::ostream* os) {
    *os << c.name;
}

class Method : public ::testing::TestWithParam<MethodCase> {};

TEST_P(Method, ChoosesTheLayoutOrSaysWhyNothingWasFound) {
    const MethodCase& c = GetParam();
    TempDir dir;
    std::vector<std::string> args = c.options;
    // The argument order is always: options, then -o base, then the image path under kDiscs.
    args.insert(args.end(), {"-o", dir / "movie", disc(c.image)});
    const testing::Finished run = testing::runToEnd(kCli, args);
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::vector<std::string> log = lines(run.out);
    // Even a scan that finds nothing logs at least its set-up line and "Finished".
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "Processing " + disc(c.image) + " using " + c.setUp);
    EXPECT_EQ(log.back(), "Finished");
    // When runs are found, only the first run is compared. A .DAT input gives an unnumbered
    // movie.mpg, while an image gives movie-1.mpg.
    if (c.nothingLine.empty()) {
        const bool datFile = std::string(c.image).ends_with(".DAT");
        EXPECT_EQ(testing::readFile(dir / (datFile ? "movie.mpg" : "movie-1.mpg")),
                  testing::readFile(disc("track1.mpg")));
    } else {
        // Nothing found means exactly three lines, the reason in the middle. The folder must hold
        // nothing at all, not even an empty output file.
        EXPECT_EQ(log, (std::vector<std::string>{log.front(), c.nothingLine, "Finished"}));
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "no output";
    }
}

// AlreadyAStream shows that a program stream given as input is still set up as 2352B/Sector and
// exits 3. The two "Chosen" cases show that a wrong --method is answered with the real sector
// size.
INSTANTIATE_TEST_SUITE_P(
    Methods, Method,
    ::testing::Values(
        MethodCase{"AutoFindsRaw", {}, "disc.bin", 0, "2352B/Sector", ""},
        MethodCase{"AutoFinds2336", {}, "disc2336.bin", 0, "2336B/Sector", ""},
        MethodCase{"AutoFindsDat", {"--method=auto"}, "AVSEQ01.DAT", 0, "2352B/Sector", ""},
        MethodCase{"Chosen2352On2336",
                   {"--method=2352"},
                   "disc2336.bin",
                   3,
                   "2352B/Sector",
                   "> No MPEG data found: its sectors are 2336 bytes long; choose 2336B/Sector"},
        MethodCase{"Chosen2336OnRaw",
                   {"-m", "2336"},
                   "disc.bin",
                   3,
                   "2336B/Sector",
                   "> No MPEG data found: its sectors are 2352 bytes long; choose 2352B/Sector"},
        MethodCase{"AlreadyAStream",
                   {},
                   "track1.mpg",
                   3,
                   "2352B/Sector",
                   "> No MPEG data found: it is already an MPEG program stream; no extraction "
                   "is needed"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing found through a sheet: the reason says what is wrong with the sheet, and every name it
// quotes is escaped like any path in the log.
struct ReasonCase {
    const char* name;
    // File name inside the test's folder that is passed as the one input.
    std::string input;                                       // in the test's folder
    std::vector<std::pair<std::string, std::string>> sheets; // name and text, "$DIR" for the folder
    std::string reason;                                      // "$DIR" and "$SIZE" (of disc.bin)
    // With 128, head.bin is 128 zero bytes followed by disc.bin; with 0 it is a plain copy.
    std::size_t headerBytes = 0;                             // zeros before disc.bin in head.bin
};

void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << c.name;
}

// Replaces every "$DIR" with the test folder and every "$SIZE" with disc.bin's byte count. For
// example, "$DIR/disc.bin ... of $SIZE" becomes "/tmp/x/disc.bin ... of " followed by that count.
// The fixture's size is used, which equals the size of the copy made in the test.
std::string filledIn(std::string text, const TempDir& dir) {
    const std::string size = std::to_string(std::filesystem::file_size(disc("disc.bin")));
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"$DIR", dir.path()},
                                      std::pair<std::string, std::string>{"$SIZE", size}})
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, mark.size(), value);
    return text;
}

class NothingFound : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(NothingFound, SaysWhatIsWrongInOneEscapedLine) {
    const ReasonCase& c = GetParam();
    // Every case gets both disc.bin and head.bin in its folder, whether or not its sheets name
    // them.
    TempDir dir;
    std::filesystem::copy_file(disc("disc.bin"), dir / "disc.bin");
    Bytes head(c.headerBytes);
    const Bytes image = testing::readFile(disc("disc.bin"));
    head.insert(head.end(), image.begin(), image.end());
    testing::writeFile(dir / "head.bin", head);
    // Sheets are written only after placeholders are filled, so a sheet can hold absolute paths
    // into this folder.
    for (const auto& [name, text] : c.sheets) {
        const std::string filled = filledIn(text, dir);
        testing::writeFile(dir / name, Bytes(filled.begin(), filled.end()));
    }
    const testing::Finished run = testing::runToEnd(kCli, {"-o", dir / "movie", dir / c.input});
    EXPECT_EQ(run.status, 3) << run.err;
    const std::vector<std::string> log = lines(run.out);
    // Set-up line, reason, "Finished": the reason must fit on one line, so any newline in a name
    // must have been escaped.
    ASSERT_EQ(log.size(), 3u) << run.out;
    EXPECT_EQ(log[1], "> No MPEG data found: " + filledIn(c.reason, dir));
    EXPECT_EQ(log[2], "Finished");
    // The mask turns a negative signed char back into its byte value. Without it, UTF-8 bytes at
    // or above 0x80 would compare as below 0x20 and count as control characters.
    EXPECT_TRUE(std::none_of(run.out.begin(), run.out.end(), [](char ch) {
        return ch != '\n' && (ch & 0xFF) < 0x20;
    })) << "a control character reached the terminal";
}

// The cue case is traced as INDEX 50:00:00 = 50 × 60 × 75 = 225000 sectors, and × 2352 = 529200000
// bytes, the value quoted. The toc case gives its start as a byte offset, #9000000, which is
// quoted unchanged. In the quoted names, CR is shown as \x0D while newline is shown as \n.
INSTANTIATE_TEST_SUITE_P(
    Sheets, NothingFound,
    ::testing::Values(
        ReasonCase{"CueIndexPastTheEndOfItsFile",
                   "disc.cue",
                   {{"disc.cue", "FILE \"disc.bin\" BINARY\nTRACK 01 MODE2/2352\n"
                                 "INDEX 01 50:00:00\n"}},
                   "the sheet points past the end of its data file $DIR/disc.bin: a track "
                   "begins at byte 529200000 of $SIZE"},
        ReasonCase{"TocDataFilePastTheEndOfItsFile",
                   "disc.toc",
                   {{"disc.toc", "CD_ROM_XA\nTRACK MODE2_RAW\n"
                                 "DATAFILE \"disc.bin\" #9000000 00:10:00\n"}},
                   "the sheet points past the end of its data file $DIR/disc.bin: a track "
                   "begins at byte 9000000 of $SIZE"},
        ReasonCase{"SheetThatNamesItself",
                   "self.cue",
                   {{"self.cue", "FILE \"self.cue\" BINARY\nTRACK 01 MODE2/2352\n"
                                 "INDEX 01 00:00:00\n"}},
                   "it is a cue sheet that names itself as its image"},
        ReasonCase{"HeaderFoundThroughItsCueSheet",
                   "head.cue",
                   {{"head.cue", "FILE \"head.bin\" BINARY\nTRACK 01 MODE2/2352\n"
                                 "INDEX 01 00:00:00\n"}},
                   "its 2352-byte sectors begin at byte 128, not at 0; cut the first 128 bytes "
                   "off",
                   128},
        ReasonCase{"TerminalControlsInANameFromASheet",
                   "outer.cue",
                   {{"outer.cue", "FILE \"inner.cue\" BINARY\nTRACK 01 MODE2/2352\n"
                                  "INDEX 01 00:00:00\n"},
                    {"inner.cue", "FILE \"\x1B]0;owned\x07\rdisc.bin\" BINARY\n"}},
                   "it is a cue sheet; the image it names, \\x1B]0;owned\\x07\\x0Ddisc.bin, is "
                   "not in its folder"},
        ReasonCase{"NewlineInTheNameOfACloneCdImage",
                   "a\nb.ccd",
                   {{"a\nb.ccd", "[CloneCD]\nVersion=3\n"}, {"a\nb.img", "sectors"}},
                   "it is a CloneCD sheet; choose its image a\\nb.img instead"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without -o, each input writes next to itself under its own stem, so A.DAT gives A.mpg. The
// missing input gets neither a set-up line nor a "Finished" line, yet the inputs after it are
// still scanned.
TEST(Batch, EveryInputInTurnWithItsOwnLogAndTheWorstStatus) {
    TempDir dir;
    std::filesystem::copy_file(disc("AVSEQ01.DAT"), dir / "A.DAT");
    std::filesystem::copy_file(disc("AVSEQ01.DAT"), dir / "B.DAT");
    const testing::Finished run =
        testing::runToEnd(kCli, {dir / "A.DAT", dir / "missing.bin", dir / "B.DAT"});
    // Statuses combine by rank, not by last input: the missing file's 1 outranks both successes.
    EXPECT_EQ(run.status, 1) << "a failure is worse than success";
    EXPECT_EQ(linesStartingWith(run.out, "Processing ").size(), 2u) << run.out;
    EXPECT_EQ(linesStartingWith(run.out, "Finished").size(), 2u);
    EXPECT_NE(run.err.find(dir / "missing.bin"), std::string::npos) << run.err;
    for (const char* name : {"A.mpg", "B.mpg"})
        EXPECT_EQ(testing::readFile(dir / name), testing::readFile(disc("track1.mpg"))) << name;
}

// After the batch, each input's line on the error stream: what it wrote, whatever became of it.
TEST(Batch, EndsWithWhatEachInputWrote) {
    // Four inputs: one with damaged sectors, one that is good, one that is missing, and one of ten
    // zeroed 2352-byte sectors.
    TempDir dir;
    std::filesystem::copy_file(disc("damaged.bin"), dir / "damaged.bin");
    std::filesystem::copy_file(disc("AVSEQ01.DAT"), dir / "A.DAT");
    testing::writeFile(dir / "empty.bin", Bytes(10 * 2352, 0x00));
    const testing::Finished run =
        testing::runToEnd(kCli, {"--method=2352", dir / "damaged.bin", dir / "A.DAT",
                                 dir / "missing.bin", dir / "empty.bin"});
    // The missing input's failure sets the status to 1.
    EXPECT_EQ(run.status, 1) << run.err;
    // Reads the sizes of the files the run actually wrote, so the expected summary totals match
    // whatever the scan produced.
    const auto size = [&](const std::string& name) {
        return static_cast<std::int64_t>(std::filesystem::file_size(dir / name));
    };
    // The summaries are the last four lines of stderr, one per input in argument order. Inputs
    // that wrote nothing still get a line with zeros.
    const std::vector<std::string> err = lines(run.err);
    ASSERT_GE(err.size(), 4u) << run.err;
    EXPECT_EQ(
        std::vector<std::string>(err.end() - 4, err.end()),
        (std::vector<std::string>{
            "tarnwick-cli: " + dir / "damaged.bin" + ": 2 files, " +
                sizeText(size("damaged-1.mpg") + size("damaged-2.mpg")) + ", 4 damaged sectors",
            "tarnwick-cli: " + dir / "A.DAT" + ": 1 file, " + sizeText(size("A.mpg")) +
                ", 0 damaged sectors",
            "tarnwick-cli: " + dir / "missing.bin" + ": 0 files, 0 bytes, 0 damaged sectors",
            "tarnwick-cli: " + dir / "empty.bin" + ": 0 files, 0 bytes, 0 damaged sectors"}));
    // A single input prints no summary at all.
    const testing::Finished single = testing::runToEnd(kCli, {dir / "A.DAT"});
    EXPECT_EQ(single.err, "") << "one input is no batch";
}

TEST(Batch, SizesInDecimalUnits) {
    EXPECT_EQ(sizeText(1), "1 byte");
    EXPECT_EQ(sizeText(999), "999 bytes");
    EXPECT_EQ(sizeText(1000), "1.0 kB");
    EXPECT_EQ(sizeText(999'949), "999.9 kB");
    EXPECT_EQ(sizeText(999'950), "1.0 MB");
    EXPECT_EQ(sizeText(4'123'456), "4.1 MB");
    EXPECT_EQ(sizeText(5'000'000'000), "5.0 GB");
}

// Two .DAT inputs that both exist are both scanned. B.DAT is not treated as an output base, which
// would give B.DAT.mpg, and is left byte for byte unchanged.
TEST(Batch, TwoExistingDatFilesAreTwoInputsNotAnInputAndABase) {
    TempDir dir;
    std::filesystem::copy_file(disc("AVSEQ01.DAT"), dir / "A.DAT");
    std::filesystem::copy_file(disc("AVSEQ01.DAT"), dir / "B.DAT");
    const Bytes b = testing::readFile(dir / "B.DAT");
    const testing::Finished run = testing::runToEnd(kCli, {dir / "A.DAT", dir / "B.DAT"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "A.mpg"));
    EXPECT_TRUE(std::filesystem::exists(dir / "B.mpg"));
    EXPECT_FALSE(std::filesystem::exists(dir / "B.DAT.mpg"));
    EXPECT_EQ(testing::readFile(dir / "B.DAT"), b);
}

// Files that were there before the batch are replaced, as scripts expect; a file an earlier
// input of the batch wrote is not: that input fails, naming both inputs, and the batch goes on.
TEST(Batch, NoInputReplacesWhatAnotherInputWrote) {
    // disc.bin and disc.img share the stem "disc", so both would write disc-1.mpg. other.bin shows
    // that the batch continues after the refusal.
    TempDir dir;
    std::filesystem::copy_file(disc("disc.bin"), dir / "disc.bin");
    std::filesystem::copy_file(disc("disc.bin"), dir / "other.bin");
    // A second disc whose first run would go to disc-1.mpg as well.
    const Bytes second = testing::buildImage(kLayout2352, {{.start = true}, {.end = true}});
    testing::writeFile(dir / "disc.img", second);
    // Stale output written before the run; disc.bin's scan must overwrite it.
    testing::writeFile(dir / "disc-1.mpg", Bytes(100, 0xEE));
    const testing::Finished run =
        testing::runToEnd(kCli, {dir / "disc.bin", dir / "disc.img", dir / "other.bin"});
    EXPECT_EQ(run.status, 1) << run.err;
    // The message, then the batch's line for each input.
    const std::vector<std::string> err = lines(run.err);
    // The refusal message comes first, then one summary line per input; err[2] is the summary for
    // the second input, disc.img.
    ASSERT_EQ(err.size(), 4u) << run.err;
    EXPECT_EQ(err[0], "tarnwick-cli: " + dir / "disc.img" + ": not replacing " +
                          dir / "disc-1.mpg" + ", written from " + dir / "disc.bin" +
                          " in this batch");
    EXPECT_EQ(err[2],
              "tarnwick-cli: " + dir / "disc.img" + ": 0 files, 0 bytes, 0 damaged sectors");
    // All three inputs log a set-up line, but only two finish: the refused input stops after
    // starting.
    EXPECT_EQ(linesStartingWith(run.out, "Processing ").size(), 3u) << run.out;
    EXPECT_EQ(linesStartingWith(run.out, "Finished").size(), 2u) << run.out;
    // Still holds disc.bin's track, not the 0xEE bytes and not disc.img's run.
    EXPECT_EQ(testing::readFile(dir / "disc-1.mpg"), testing::readFile(disc("track1.mpg")));
    EXPECT_EQ(testing::readFile(dir / "disc-2.mpg"), testing::readFile(disc("track2.mpg")));
    EXPECT_EQ(testing::readFile(dir / "other-1.mpg"), testing::readFile(disc("track1.mpg")));
}

// Items of a disc's menus are files of their own: an SVCD whose items would go where a VCD's
// of the same batch went leaves them as they are.
TEST(Batch, NoInputReplacesTheMenuItemsAnotherInputWrote) {
    // Renaming svcd.bin to menu.img gives it the same stem as menu.bin, so its menu items would be
    // named menu-item0001.mpg too.
    TempDir dir;
    std::filesystem::copy_file(testing::kMenuDiscs + "/menu.bin", dir / "menu.bin");
    std::filesystem::copy_file(testing::kMenuDiscs + "/svcd.bin", dir / "menu.img");
    const testing::Finished run = testing::runToEnd(kCli, {dir / "menu.bin", dir / "menu.img"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("tarnwick-cli: " + dir / "menu.img" + ": not replacing " +
                           dir / "menu-item0001.mpg" + ", written from " + dir / "menu.bin" +
                           " in this batch\n"),
              std::string::npos)
        << run.err;
    // The item file still holds the still written from menu.bin.
    EXPECT_EQ(testing::readFile(dir / "menu-item0001.mpg"),
              testing::readFile(testing::kMenuDiscs + "/still.mpg"));
}

TEST(Batch, NothingFoundIsWorseThanFinished) {
    TempDir dir;
    // -o with two inputs is a usage error with status 2, even though -o comes after the inputs.
    const testing::Finished run = testing::runToEnd(
        kCli, {"--method=2352", disc("disc.bin"), disc("disc2336.bin"), "-o", dir / "x"});
    EXPECT_EQ(run.status, 2) << "-o takes one input only";
    // track1.mpg finds nothing and AVSEQ01.DAT succeeds; status 3 shows nothing found outranks
    // success.
    const testing::Finished batch =
        testing::runToEnd(kCli, {"--method=2352", disc("track1.mpg"), disc("AVSEQ01.DAT")});
    EXPECT_EQ(batch.status, 3) << batch.err;
}

// Faults found under hostile input.
TEST(Hostile, ControlCharactersInAPathAreEscapedInTheLog) {
    TempDir dir;
    // Printed unescaped, this name would inject a line that reads "Finished", making the log
    // appear to end early.
    const std::string input = dir / "a\nFinished\t.bin";
    std::filesystem::copy_file(disc("disc.bin"), input);
    const testing::Finished run = testing::runToEnd(kCli, {input, "-o", dir / "m"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Newline and tab are shown as \n and \t, and the rest of the path is left as it is.
    EXPECT_EQ(lines(run.out).front(),
              "Processing " + dir.path().string() + "/a\\nFinished\\t.bin using 2352B/Sector");
    EXPECT_EQ(linesStartingWith(run.out, "Finished").size(), 1u) << run.out;
}

TEST(Hostile, NamesAreShownWithEveryControlAndStrayByteEscaped) {
    // Pairs of an input name and its expected escaped display form.
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"x\x01\x7f", "x\\x01\\x7F"},
        {"\x1b]0;TITLE\a\x1b[2Jx.bin", "\\x1B]0;TITLE\\x07\\x1B[2Jx.bin"},
        {"csi\xc2\x9b"
         "2J",
         "csi\\u009B2J"}, // C1 as UTF-8
        {"csi\x9b"
         "2J",
         "csi\\x9B2J"},                                        // C1 as a bare byte, no UTF-8
        {"\xc0\xaf\xed\xa0\x80", "\\xC0\\xAF\\xED\\xA0\\x80"}, // overlong, surrogate
        {"cut\xe5\x85", "cut\\xE5\\x85"},                      // a sequence the name ends inside
        {"\xe5\x85\x89\xe7\x9b\x98 đĩa.bin", "\xe5\x85\x89\xe7\x9b\x98 đĩa.bin"}, // kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(printablePath(c.name), c.shown) << c.shown;
}

// What a cue sheet or -o names reaches the terminal in error messages; it must not reach it as
// escape sequences.
TEST(Hostile, ErrorMessagesSendNoEscapeSequences) {
    TempDir dir;
    // Holds escape, BEL and a UTF-8 C1 control, so both escaping forms appear in one name.
    const std::string hostile = "\x1b]0;TITLE\a\x1b[2J\xc2\x9bx";
    const std::string sheet =
        "FILE \"" + hostile + ".bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n";
    testing::writeFile(dir / "a.cue", Bytes(sheet.begin(), sheet.end()));
    // One case reaches an error through a missing file named by a sheet; the other through an -o
    // base inside a folder that does not exist.
    const struct {
        std::vector<std::string> args;
    } cases[] = {
        {{dir / "a.cue", "-o", dir / "m"}},
        {{disc("disc.bin"), "-o", dir / (hostile + "/m")}},
    };
    for (const auto& c : cases) {
        const testing::Finished run = testing::runToEnd(kCli, c.args);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("\\x1B]0;TITLE\\x07\\x1B[2J\\u009Bx"), std::string::npos) << run.err;
        // No raw escape, BEL or UTF-8 C1 byte may appear anywhere on stderr.
        for (const char* control : {"\x1b", "\a", "\xc2\x9b"})
            EXPECT_EQ(run.err.find(control), std::string::npos) << run.err;
    }
}

TEST(Hostile, InputsThatAreNoFilesAreRefusedWithoutWaiting) {
    TempDir dir;
    // A pipe named like a sheet too: reading it would wait for a writer that never comes.
    for (const char* pipe : {"fifo", "fifo.cue", "fifo.toc"})
        ASSERT_EQ(::mkfifo((dir / pipe).c_str(), 0600), 0);
    // /dev/zero is a device with endless data. Each input must be refused by kind before it is
    // read, with status 1 and no log.
    for (const std::string& input :
         {dir / "fifo", dir / "fifo.cue", dir / "fifo.toc", std::string("/dev/zero")}) {
        const testing::Finished run = testing::runToEnd(kCli, {input, "-o", dir / "m"});
        EXPECT_EQ(run.status, 1) << input;
        EXPECT_NE(run.err.find(input + ": Not a disc image file"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// The log is part of the result: a line that cannot be written is a failure.
TEST(Hostile, UnwritableLogFailsTheScan) {
    // A folder that can be written: the output folder is checked before the log's first line.
    const TempDir dir;
    // The shell execs the CLI with kCli as $0 and the rest as $@. Redirecting to /dev/full makes
    // every write fail, and ">&-" closes standard output entirely. Either way the first log write
    // fails, the run exits 1, and the error names standard output.
    for (const char* redirect : {">/dev/full", ">&-"}) {
        const testing::Finished run =
            testing::runToEnd("/bin/sh", {"-c", std::string("exec \"$0\" \"$@\" ") + redirect, kCli,
                                          disc("disc.bin"), "-o", dir / "none"});
        EXPECT_EQ(run.status, 1) << redirect;
        EXPECT_NE(run.err.find("Can't perform File Operation: standard output: "),
                  std::string::npos)
            << run.err;
    }
}

// Ctrl-C while the log waits on a full pipe: the line being written still goes out whole.
TEST(Hostile, InterruptWhileTheLogIsBlockedLosesNoLine) {
    TempDir dir;
    std::vector<testing::SectorShape> sectors;
    // 3000 runs of one start and one end sector each, with the track number cycling from 1 to 90.
    // At three log lines per run, that is far more output than a pipe holds when unread.
    for (int i = 0; i < 3000; ++i) {
        sectors.push_back({.start = true, .track = static_cast<std::uint8_t>(i % 90 + 1)});
        sectors.push_back({.end = true, .track = static_cast<std::uint8_t>(i % 90 + 1)});
    }
    testing::writeFile(dir / "many.bin", testing::buildImage(kLayout2352, sectors));
    testing::ChildProcess child(kCli, {dir / "many.bin", "-o", dir / "m"});
    // Nothing is read, so the log fills the pipe and the scan waits in write() (system call 1).
    const std::string syscall = "/proc/" + std::to_string(child.pid()) + "/syscall";
    const auto waitsInWrite = [&] {
        const Bytes now = testing::readFile(syscall);
        return now.size() > 2 && now[0] == '1' && now[1] == ' ';
    };
    // Polls for up to 500 × 10 ms, about five seconds.
    for (int i = 0; i < 500 && !waitsInWrite(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(waitsInWrite());
    child.signal(SIGINT);
    // 130 is 128 plus SIGINT's number 2, the usual status for a process stopped by Ctrl-C.
    EXPECT_EQ(child.wait(), 130) << child.err;
    const std::vector<std::string> log = lines(child.out);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.back(), "Break");
    // Whole runs of three lines, then at most the track and begin lines of the run the stop
    // cut short.
    const std::vector<std::string> cycle{"--- Track", "> MPEG data Begin at", "> MPEG data End at"};
    // Skips the set-up line and the final "Break". The middle lines must cycle track, begin, end
    // with no line missing or split.
    for (std::size_t i = 1; i + 1 < log.size(); ++i)
        EXPECT_EQ(log[i].rfind(cycle[(i - 1) % 3], 0), 0u) << "line " << i << ": " << log[i];
    // Each run is a start and an end sector; one the stop cut short wrote its start only. So
    // the files hold exactly what the log says, and an End line lost would show here.
    const auto ended =
        static_cast<std::uintmax_t>(std::count_if(log.begin(), log.end(), [](const std::string& l) {
            return l.rfind("> MPEG data End", 0) == 0;
        }));
    // Counts the middle lines as log.size() - 2. A remainder of 2 after dividing by 3 means the
    // last run logged its track and begin lines, so its start sector was written. For example, 10
    // lines give 8 middle lines, 8 % 3 = 2, so two whole runs plus one cut short. With 2 ended
    // runs, the files should hold (2 × 2 + 1) × kPayloadSize bytes. A remainder of 1 (only a track
    // line) adds nothing.
    const std::uintmax_t cutShort = (log.size() - 2) % 3 == 2 ? 1 : 0;
    std::uintmax_t written = 0;
    // Sums every .mpg file in the folder, so how the runs are split across files does not matter.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().extension() == ".mpg")
            written += entry.file_size();
    EXPECT_EQ(written, (2 * ended + cutShort) * kPayloadSize)
        << ended << " " << cutShort << " " << log.size();
}

TEST(Drive, NoDriveIsSaidPlainly) {
    // A drive path that does not exist must fail with status 1, name the path, and log nothing.
    const testing::Finished none = testing::runToEnd(kCli, {"--drive=/dev/sr9"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("/dev/sr9: "), std::string::npos) << none.err;
    EXPECT_EQ(none.out, "");
}

} // namespace
} // namespace tarnwick
