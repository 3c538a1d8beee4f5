// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-cli end to end: real authored discs, usage, failures and Ctrl-C.
#include "child_process.h"
#include "cli_under_test.h"
#include "image_builder.h"
#include "scan/version.h"
#include "temp_dir.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::lines;
using testing::TempDir;

using testing::kCli;
using testing::kDiscs;

// With one argument the output base is the input's path with only its last extension dropped:
// my.disc.bin gives my.disc, so the tracks land as my.disc-1.mpg and my.disc-2.mpg beside the
// copy, and track 1 must match the authored track1.mpg byte for byte.
TEST(Cli, OutputBaseDefaultsToTheInputWithoutExtension) {
    TempDir dir;
    // The disc is copied into the test's folder so that the outputs written beside the input land
    // there too, and the shared discs folder is left untouched.
    std::filesystem::copy_file(kDiscs + "/disc.bin", dir / "my.disc.bin");
    const testing::Finished run = testing::runToEnd(kCli, {dir / "my.disc.bin"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testing::readFile(dir / "my.disc-1.mpg"), testing::readFile(kDiscs + "/track1.mpg"));
    EXPECT_TRUE(std::filesystem::exists(dir / "my.disc-2.mpg"));
}

// One command line and what it must give: the exit status, and a piece of text that stdout and
// stderr must each contain. An empty piece always matches, because find of an empty string returns
// 0 and not npos.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* inStdout;
    const char* inStderr;
};

// Lets gtest show a failing parameter by its name rather than as the struct's raw bytes.
void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class Usage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(Usage, ExitStatusAndMessage) {
    const UsageCase& c = GetParam();
    const testing::Finished run = testing::runToEnd(kCli, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.out.find(c.inStdout), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.inStderr), std::string::npos) << run.err;
}

// Status 0 for help, 2 for each malformed command line, and 1 when the arguments parse but the
// input can't be opened. The last lambda names each case after its name field, so names must hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Usage,
    ::testing::Values(
        UsageCase{"Help", {"--help"}, 0, "Usage: tarnwick-cli", ""},
        UsageCase{"NoInput", {}, 2, "", "no input file given"},
        UsageCase{"UnknownMethod", {"--method=2048", "x.bin"}, 2, "", "unknown method '2048'"},
        UsageCase{"MethodWithoutValue", {"x.bin", "--method"}, 2, "", "--method needs a value"},
        UsageCase{"UnknownOption", {"--fast", "x.bin"}, 2, "", "Try 'tarnwick-cli --help'"},
        UsageCase{"OutputWithSeveralInputs", {"-o", "x", "a", "b"}, 2, "", "-o takes one INPUT"},
        UsageCase{"DriveWithAnInput", {"--drive", "a.bin"}, 2, "", "--drive takes no INPUT"},
        UsageCase{"RetriesNotACount", {"--retries=many", "a.bin"}, 2, "", "--retries needs"},
        UsageCase{"ReportFileWithSeveralInputs",
                  {"--report=r.json", "a.bin", "b.bin", "c.bin"},
                  2,
                  "",
                  "--report=FILE takes one INPUT only"},
        UsageCase{"MissingInput",
                  {"/no/such/image.bin"},
                  1,
                  "",
                  "tarnwick-cli: Can't perform File Operation: /no/such/image.bin: No such file "
                  "or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// A usage error is one line and where to find the help, not the whole help.
TEST(Cli, AUsageErrorIsOneLineAndWhereTheHelpIs) {
    // Each pair holds the arguments and the error text that follows the program name. Unlike the
    // Usage suite, stderr must match exactly, so any extra line, such as the full help, fails the
    // test.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fast", "x.bin"}, "unknown option '--fast'"},
        {{}, "no input file given"},
        {{"-m", "2048", "x.bin"}, "unknown method '2048': use auto, 2352 or 2336"},
    };
    for (const auto& [args, error] : cases) {
        const testing::Finished run = testing::runToEnd(kCli, args);
        EXPECT_EQ(run.status, 2) << error;
        EXPECT_EQ(run.err,
                  "tarnwick-cli: " + error + "\nTry 'tarnwick-cli --help' for more information.\n");
        // Stdout stays empty: the help must not be printed along with the error.
        EXPECT_EQ(run.out, "");
    }
}

TEST(Cli, VersionIsTheProjectVersionAlone) {
    // --version wins even when an input is given: status 0 and nothing on stderr, so the
    // nonexistent x.bin raises no error.
    const testing::Finished run = testing::runToEnd(kCli, {"--version", "x.bin"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "tarnwick-cli " + std::string(kVersion) + "\n");
    EXPECT_EQ(run.err, "");
}

// A second argument whose status can't be taken is no existing file, so an output base; the
// output made from it fails with the usual message, never an abort.
struct BaseCase {
    const char* name;
    std::string base; // in the test's folder
    // A piece of the system's error text that the failing output must report.
    const char* reason;
};

void PrintTo(const BaseCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreachableBase : public ::testing::TestWithParam<BaseCase> {};

TEST_P(UnreachableBase, FailsWithTheUsualMessage) {
    const BaseCase& c = GetParam();
    TempDir dir;
    // A link named loop that points to itself, so resolving loop/x fails with too many levels of
    // links.
    std::filesystem::create_symlink("loop", dir / "loop");
    std::filesystem::create_directory(dir / "locked");
    // With no permissions at all, a non-root user can't search the folder to reach locked/x.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::none);
    // Root bypasses permission checks, so only the locked case is skipped; the other cases still
    // run as root.
    if (c.base.starts_with("locked/") && ::geteuid() == 0)
        GTEST_SKIP() << "root opens every folder";
    const testing::Finished run = testing::runToEnd(kCli, {kDiscs + "/disc.bin", dir / c.base});
    // Access is given back right after the run and before the checks, so the folder can be listed
    // and removed once the test is over.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
    EXPECT_EQ(run.status, 1) << run.err;
    // rfind with position 0 returns 0 only when err starts with the prefix.
    EXPECT_EQ(run.err.rfind("tarnwick-cli: Can't perform File Operation: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, UnreachableBase,
    ::testing::Values(BaseCase{"SymlinkLoop", "loop/x", "Too many levels of symbolic links"},
                      BaseCase{"FolderNameOf256Bytes", std::string(256, 'a') + "/x",
                               "File name too long"},
                      BaseCase{"PathLongerThanPathMax",
                               [] {
                                   std::string path;
                                   // Appends the 7-byte piece folder/ until the path exceeds
                                   // PATH_MAX. With Linux's 4096 that takes 586 pieces, 4102
                                   // bytes, and the final x makes 4103.
                                   while (path.size() <= PATH_MAX)
                                       path += "folder/";
                                   return path + "x";
                               }(),
                               "File name too long"},
                      BaseCase{"FolderThatCannotBeOpened", "locked/x", "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

// A second argument with an image's or sheet's extension is an input, there or not: a missing
// one is a missing input, never the base of disc2.bin-1.mpg.
TEST(Cli, AMissingImageIsAMissingInputNotAnOutputBase) {
    TempDir dir;
    testing::writeFile(dir / "disc.bin",
                       testing::buildImage(kLayout2352, {{.start = true}, {.end = true}}));
    // Upper-case extensions and each sheet type count as inputs too. Every one of these names is
    // missing, so the run must fail on it as a missing input.
    for (const char* missing :
         {"disc2.bin", "DISC2.BIN", "disc.cue", "disc.toc", "disc.nrg", "AVSEQ02.DAT", "t.img"}) {
        const testing::Finished run = testing::runToEnd(kCli, {dir / "disc.bin", dir / missing});
        EXPECT_EQ(run.status, 1) << missing;
        EXPECT_NE(run.err.find("tarnwick-cli: Can't perform File Operation: " + (dir / missing) +
                               ": No such file or directory"),
                  std::string::npos)
            << run.err;
        // No output named after the missing file may appear, either with a track number or without
        // one.
        for (const char* suffix : {"-1.mpg", ".mpg"})
            EXPECT_FALSE(std::filesystem::exists(dir / (std::string(missing) + suffix)));
    }
}

struct FolderCase {
    const char* name;
    std::vector<std::string> args; // after the input; "DIR" stands for the test's folder
    int status;
    const char* written; // under DIR, when the scan ran
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class OutputFolder : public ::testing::TestWithParam<FolderCase> {};

// A folder as the output holds files named after the input; a missing one is told, naming
// it, before the input is read.
TEST_P(OutputFolder, HoldsFilesNamedAfterTheInput) {
    const FolderCase& c = GetParam();
    TempDir dir;
    std::filesystem::create_directory(dir / "out");
    testing::writeFile(dir / "disc.bin",
                       testing::buildImage(kLayouts[0], {{.start = true}, {.end = true}}));
    std::vector<std::string> args{dir / "disc.bin"};
    // Each argument's first DIR is replaced by the test folder's path, which is enough because
    // every argument holds at most one.
    for (std::string arg : c.args) {
        if (const std::size_t at = arg.find("DIR"); at != std::string::npos)
            arg.replace(at, 3, dir.path().string());
        args.push_back(arg);
    }
    const testing::Finished run = testing::runToEnd(kCli, args);
    ASSERT_EQ(run.status, c.status) << run.err;
    if (c.status == 0) {
        EXPECT_TRUE(std::filesystem::exists(dir / c.written)) << run.out;
        // A finished scan into the folder logs five lines on stdout.
        EXPECT_EQ(testing::lines(run.out).size(), 5u) << run.out;
    } else {
        EXPECT_EQ(run.out, "") << "nothing read";
        // The error names the missing folder itself.
        EXPECT_NE(run.err.find(dir / "new"), std::string::npos) << run.err;
    }
    // No file anywhere under the folder may start with '-', as one would if an option such as -o
    // were taken as an output base.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        EXPECT_NE(entry.path().filename().string().front(), '-') << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, OutputFolder,
    ::testing::Values(FolderCase{"OptionEndingInSlash", {"-o", "DIR/out/"}, 0, "out/disc-1.mpg"},
                      FolderCase{"OptionNamingAFolder", {"-o", "DIR/out"}, 0, "out/disc-1.mpg"},
                      FolderCase{"SecondWordAFolder", {"DIR/out"}, 0, "out/disc-1.mpg"},
                      FolderCase{"SecondWordEndingInSlash", {"DIR/out/"}, 0, "out/disc-1.mpg"},
                      FolderCase{"MissingFolder", {"DIR/new/"}, 1, ""},
                      FolderCase{"MissingFolderOfABase", {"-o", "DIR/new/movie"}, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A reader of the log that went away (| head -1): the failed write is told and the batch goes
// on, each input failing with the same reason; no silent death by SIGPIPE.
TEST(Cli, ALogReaderThatWentAwayFailsEachScanWithTheReason) {
    TempDir dir;
    for (const char* name : {"a.bin", "b.bin"})
        testing::writeFile(dir / name,
                           testing::buildImage(kLayout2352, {{.start = true}, {.end = true}}));
    const testing::Finished run =
        testing::runToEnd(kCli, {dir / "a.bin", dir / "b.bin"}, testing::Stdout::readerGone);
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string failed =
        "tarnwick-cli: Can't perform File Operation: standard output: Broken pipe\n";
    // Each input wrote nothing, so its summary line counts zero files, bytes and damaged sectors.
    const auto summary = [&](const char* name) {
        return "tarnwick-cli: " + (dir / name) + ": 0 files, 0 bytes, 0 damaged sectors\n";
    };
    // Both failures come first, then the summaries in input order.
    EXPECT_EQ(run.err, failed + failed + summary("a.bin") + summary("b.bin"))
        << "each input fails with the reason, then the batch's summary";
}

TEST(Cli, FullDiskFailsWithPathAndKeepsNoFinishedLine) {
    TempDir dir;
    // /dev/full opens but fails every write with no space left, so track 1's output, reached
    // through this link, fails on its first write.
    std::filesystem::create_symlink("/dev/full", dir / "movie-1.mpg");
    const testing::Finished run = testing::runToEnd(kCli, {kDiscs + "/disc.bin", dir / "movie"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Can't perform File Operation: " + (dir / "movie-1.mpg") +
                           ": No space left on device"),
              std::string::npos)
        << run.err;
    // The line that would report a finished track must not follow.
    EXPECT_EQ(lines(run.out).size(), 3u) << "set-up, track and begin lines, nothing after";
}

TEST(Cli, OutputThatIsTheInputIsRefusedAndTheInputKept) {
    TempDir dir;
    std::filesystem::copy_file(kDiscs + "/disc.bin", dir / "movie-1.mpg");
    const Bytes before = testing::readFile(dir / "movie-1.mpg");
    // With base movie, track 1's output would be named movie-1.mpg, which is the input itself.
    const testing::Finished run = testing::runToEnd(kCli, {dir / "movie-1.mpg", dir / "movie"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(dir / "movie-1.mpg"), std::string::npos) << run.err;
    // The refused run must leave the input's bytes exactly as they were.
    EXPECT_EQ(testing::readFile(dir / "movie-1.mpg"), before);
}

// Ctrl-C (or a SIGTERM) is the Stop button: "Break", files closed, status 130.
class Interrupt : public ::testing::TestWithParam<int> {};

TEST_P(Interrupt, StopsTheScan) {
    TempDir dir;
    const std::string input = dir / "huge.bin";
    const Bytes run = testing::buildImage(kLayout2352, {{.start = true}});
    {
        const int fd = ::open(input.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, run.data(), run.size()), static_cast<ssize_t>(run.size()));
        // Extending with ftruncate adds zeros that file systems with sparse files don't store, so
        // the scan is still running when the signal comes.
        ASSERT_EQ(::ftruncate(fd, std::int64_t{64} << 30), 0); // a run with no end in sight
        ::close(fd);
    }
    // A ChildProcess rather than runToEnd, so the signal can be sent while the scan is still
    // running.
    testing::ChildProcess child(kCli, {input, dir / "movie"});
    // Reading these two lines first shows that the scan has begun, so the signal lands during
    // track 1 and not before the program is set up.
    EXPECT_EQ(child.readLine().rfind("Processing ", 0), 0u);
    EXPECT_EQ(child.readLine(), "--- Track  1 ---");
    child.signal(GetParam());
    // Both SIGINT and SIGTERM must give 130, which is 128 plus SIGINT's number 2.
    EXPECT_EQ(child.wait(), 130) << child.err;
    const std::vector<std::string> log = lines(child.out);
    EXPECT_EQ(log.back(), "Break");
    // Break is the fourth line and the last: nothing more is logged after the stop.
    EXPECT_EQ(log.size(), 4u) << child.out;
    const auto written = std::filesystem::file_size(dir / "movie-1.mpg");
    EXPECT_GT(written, 0u);
    // A size that is not a multiple of the payload size would mean a write was cut off partway
    // instead of the file being closed between payloads.
    EXPECT_EQ(written % kPayloadSize, 0u) << "whole payloads only";
}

// sigabbrev_np gives the name without the SIG prefix, so the cases are named INT and TERM.
INSTANTIATE_TEST_SUITE_P(Signals, Interrupt, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
} // namespace tarnwick
