// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Every failed file operation ends the scan with the path and the reason, nothing lost.
#include "base/file_error.h"
#include "image_builder.h"
#include "recording_host.h"
#include "report/scan_report.h"
#include "scan/log_lines.h"
#include "scan/scan_input.h"
#include "scan/sector_reader.h"
#include "source/file_source.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::RecordingHost;
using testing::TempDir;

// Counts this process's open descriptors by listing /proc/self/fd; the iterator's own descriptor
// shows up in every count alike, so two counts can be compared.
std::size_t openDescriptors() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator()));
}

// One way a file operation can fail, named for its test.
struct FaultCase {
    const char* name;
    // Prepares the folder and the host; returns the path the failure must name.
    std::function<std::string(const TempDir&, RecordingHost&)> arrange;
    // The error condition the failure must carry, compared with its code().
    std::error_condition reason;
    // 0 when the input itself can't be opened; 3 (set-up, track and begin lines) when the failure
    // comes at the run's output.
    int linesLogged; // before the failure
};

// Lets gtest print a case by its name, since the function member has no readable form.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class Fault : public ::testing::TestWithParam<FaultCase> {};

// Three sectors, the first starting a run and the last ending it: one run, whose output the cases
// below expect at base plus "-1.mpg".
const Bytes kOneRun = testing::buildImage(kLayout2352, {{.start = true}, {}, {.end = true}});

// Writes the one-run image as dir/name, points the host's input there and its base at dir/out, so
// the run's file is dir/out-1.mpg; returns the input path.
std::string withImage(const TempDir& dir, RecordingHost& host, const std::string& name) {
    testing::writeFile(dir / name, kOneRun);
    host.input = dir / name;
    host.base = dir / "out";
    return host.input;
}

TEST_P(Fault, EndsTheScanWithPathAndReason) {
    const FaultCase& c = GetParam();
    TempDir dir;
    RecordingHost host;
    const std::string path = c.arrange(dir, host);
    // The missing, empty and folder cases have no regular file, so there are no bytes to compare
    // at the end.
    const bool inputExists = std::filesystem::is_regular_file(host.input);
    const Bytes inputBefore = inputExists ? testing::readFile(host.input) : Bytes{};
    // Counted after arrange and before the scan, so only descriptors the scan leaves open change
    // it.
    const std::size_t descriptorsBefore = openDescriptors();

    host.scan(kLayout2352);

    // ASSERT, since the checks below dereference failure.
    ASSERT_TRUE(host.outcome.failed());
    EXPECT_EQ(host.outcome.failure->path(), path);
    EXPECT_EQ(host.outcome.failure->code(), c.reason) << host.outcome.failure->what();
    EXPECT_NE(std::string(host.outcome.failure->what()).find(path), std::string::npos);
    // The log stops at the failure: no end or finished line follows it.
    EXPECT_EQ(host.log.size(), static_cast<std::size_t>(c.linesLogged)) << "nothing logged after";
    // A failure is not a stop: stopped() stays false.
    EXPECT_FALSE(host.outcome.stopped());
    EXPECT_EQ(openDescriptors(), descriptorsBefore) << "every file closed";
    if (inputExists) {
        // Cases that write output beside the input must leave its bytes as they were.
        EXPECT_EQ(testing::readFile(host.input), inputBefore) << "the input is untouched";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Fault,
    ::testing::Values(
        FaultCase{"MissingInput",
                  [](const TempDir& dir, RecordingHost& host) {
                      // Nothing is written there, so opening the input fails with no such file.
                      host.input = dir / "missing.bin";
                      return host.input;
                  },
                  std::make_error_condition(std::errc::no_such_file_or_directory), 0},
        FaultCase{"EmptyInputPath", [](const TempDir&, RecordingHost&) { return std::string(); },
                  std::make_error_condition(std::errc::no_such_file_or_directory), 0},
        FaultCase{"FolderAsInput",
                  [](const TempDir& dir, RecordingHost& host) {
                      // The temporary folder itself as input: it exists but is not a file.
                      host.input = dir.path().string();
                      return host.input;
                  },
                  std::make_error_condition(std::errc::is_a_directory), 0},
        FaultCase{"MissingOutputFolder",
                  [](const TempDir& dir, RecordingHost& host) {
                      withImage(dir, host, "image.bin");
                      // The image opens and the run begins, then its output can't be created
                      // because the folder doesn't exist.
                      host.base = dir / "no-such-folder/out";
                      // Track 1's output name: the base followed by -1.mpg.
                      return host.base + "-1.mpg";
                  },
                  std::make_error_condition(std::errc::no_such_file_or_directory), 3},
        FaultCase{"FullDisk",
                  [](const TempDir& dir, RecordingHost& host) {
                      withImage(dir, host, "image.bin");
                      // The output goes through a link to /dev/full, where every write fails with
                      // no space left on device.
                      std::filesystem::create_symlink("/dev/full", dir / "out-1.mpg");
                      return dir / "out-1.mpg";
                  },
                  std::make_error_condition(std::errc::no_space_on_device), 3},
        FaultCase{"OutputWouldBeTheInput",
                  [](const TempDir& dir, RecordingHost& host) {
                      // The input takes the name the run's output would have, dir/out-1.mpg.
                      withImage(dir, host, "out-1.mpg");
                      return host.input;
                  },
                  std::error_condition(make_error_code(TarnwickErrc::outputIsInput).value(),
                                       tarnwickCategory()),
                  3},
        FaultCase{"OutputIsALinkToTheInput",
                  [](const TempDir& dir, RecordingHost& host) {
                      withImage(dir, host, "image.bin");
                      // Two names, one file: the check must see through the link, not only compare
                      // paths.
                      std::filesystem::create_symlink(dir / "image.bin", dir / "out-1.mpg");
                      return dir / "out-1.mpg";
                  },
                  std::error_condition(make_error_code(TarnwickErrc::outputIsInput).value(),
                                       tarnwickCategory()),
                  3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SectorReader, ShrunkInputEndsTheInput) {
    constexpr std::int64_t S = testing::kRawSectorSize;
    TempDir dir;
    testing::writeFile(dir / "image.bin", Bytes(static_cast<std::size_t>(4 * S), 1));
    FileSource source(dir / "image.bin");
    SectorReader reader(source, kLayout2352, true);
    // The end is taken when the reader is made: four whole sectors.
    ASSERT_EQ(reader.end(), 4 * S);
    // Shrunk afterwards to one sector and 100 bytes.
    std::filesystem::resize_file(dir / "image.bin", S + 100);
    EXPECT_FALSE(reader.sectorAt(0).empty());
    // Only 100 bytes remain at S, too few for a sector, so it reads empty, ending the input
    // although end() still says four sectors.
    EXPECT_TRUE(reader.sectorAt(S).empty());
    // Past the new size nothing is there at all.
    EXPECT_TRUE(reader.sectorAt(3 * S).empty());
}

// A small input is read in small blocks on the scan's own thread, a larger one in large blocks
// with the next read ahead: either way each sector comes from its own place in the file, and
// each byte is read about once. Each sector's bytes tell its number.
struct BlockCase {
    const char* name;
    // Whole sectors in the image; the sizes are picked so each case reaches the block regime its
    // name gives.
    std::int64_t sectors;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

class SectorReads : public ::testing::TestWithParam<BlockCase> {};

TEST_P(SectorReads, EachSectorFromItsPlaceAndEachByteOnce) {
    constexpr std::int64_t S = testing::kRawSectorSize;
    TempDir dir;
    // 17 spare bytes after the last whole sector, too few to make one.
    const std::int64_t size = GetParam().sectors * S + 17;
    Bytes image(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i / S * 7 + i % 251);
    testing::writeFile(dir / "image.bin", image);
    FileSource source(dir / "image.bin");
    SectorReader reader(source, kLayout2352, true);
    std::int64_t offset = 0;
    // Walks sector by sector until the reader gives an empty one.
    for (Sector sector = reader.sectorAt(0); !sector.empty(); sector = reader.sectorAt(offset)) {
        // Head, payload and trailer together must be the raw bytes at offset.
        Bytes read(sector.head.begin(), sector.head.end());
        read.insert(read.end(), sector.payload.begin(), sector.payload.end());
        read.insert(read.end(), sector.trailer.begin(), sector.trailer.end());
        ASSERT_TRUE(std::equal(read.begin(), read.end(), image.begin() + offset))
            << "sector " << offset / S;
        offset += S;
    }
    // The walk ends exactly at the last whole sector, not inside the 17 bytes past it.
    EXPECT_EQ(offset, GetParam().sectors * S);
    // The image read once, with eight sectors of slack for re-reads where blocks meet.
    EXPECT_LE(reader.bytesRead(), size + 8 * S) << "a block re-reads at most its last sector";
}

INSTANTIATE_TEST_SUITE_P(SectorReader, SectorReads,
                         ::testing::Values(BlockCase{"OneSmallBlock", 20},
                                           BlockCase{"SmallBlocks", 700},
                                           BlockCase{"SmallBlocksUpToReadAhead", 2047},
                                           BlockCase{"LargeBlocksReadAhead", 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run that lies past 2^31 bytes in a sparse image: 64-bit offsets in the log and the files.
TEST(LargeImage, RunPastTwoGibibytes) {
    TempDir dir;
    constexpr std::int64_t S = testing::kRawSectorSize;
    // The first sector wholly past 2^31: 2^31 / 2352 is 913045 rest 1808, so first is 913046, at
    // offset 2147484192.
    constexpr std::int64_t first = (std::int64_t{1} << 31) / S + 1;
    const Bytes run = testing::buildImage(
        kLayout2352, {{.start = true, .track = 3}, {}, {.end = true, .track = 3}});
    const std::string input = dir / "big.bin";
    {
        // ftruncate sizes the file without writing its zeros, leaving it sparse where the
        // filesystem allows.
        const int fd = ::open(input.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // Room for the three-sector run and one zero sector after it.
        ASSERT_EQ(::ftruncate(fd, (first + 4) * S), 0);
        // pwrite places the run at a 64-bit offset past 2^31.
        ASSERT_EQ(::pwrite(fd, run.data(), run.size(), first * S),
                  static_cast<ssize_t>(run.size()));
        ::close(fd);
    }
    RecordingHost host;
    host.input = input;
    host.base = dir / "out";
    host.scan(kLayout2352);
    // Progress spans the whole file, itself past 2^31.
    EXPECT_EQ(host.progressMaximum, (first + 4) * S);
    // The begin and end lines carry 64-bit offsets; the end is the offset just past the run's
    // third sector.
    EXPECT_EQ(host.log, (std::vector<std::string>{setupLine(input, "2352B/Sector"), trackLine(3),
                                                  beginLine(first * S), endLine((first + 3) * S),
                                                  kFinishedLine}));
    // Track 3's file holds the payloads of the run's three sectors.
    EXPECT_EQ(testing::readFile(dir / "out-3.mpg"),
              testing::payloadsOf(kLayout2352, run, {0, 1, 2}));
}

// A disk that fills part way through a run, as a file size limit stands in for it: the run cut
// short says what its file holds, to the byte, and no damage past that.
TEST(FullDisk, RunCutShortSaysWhatItsFileHolds) {
    constexpr std::int64_t S = testing::kRawSectorSize;
    constexpr auto P = static_cast<std::int64_t>(kPayloadSize);
    // Four whole payloads and 1000 bytes of the fifth: the limit falls inside sector 4.
    constexpr std::int64_t kHeld = 4 * P + 1000;
    // A sector whose EDC is wrong, counted as damage.
    const testing::SectorShape bad{.edc = testing::Edc::wrong};
    TempDir dir;
    RecordingHost host;
    host.input = dir / "image.bin";
    host.base = dir / "out";
    // Ten sectors in one run, sectors 3, 4, 5 and 7 bad.
    testing::writeFile(
        host.input,
        testing::buildImage(kLayout2352,
                            {{.start = true}, {}, {}, bad, bad, bad, {}, bad, {}, {.end = true}}));
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Ignored, so a write past the limit fails with file_too_large instead of the signal ending
    // the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    // Only the soft limit is lowered, so the old one can be set back.
    limited.rlim_cur = kHeld;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    host.scan(kLayout2352, {.digestOutputs = true});
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(host.outcome.failed());
    EXPECT_EQ(host.outcome.failure->code(), std::make_error_condition(std::errc::file_too_large));
    ASSERT_TRUE(host.outcome.unfinishedRun);
    const RunSummary& run = *host.outcome.unfinishedRun;
    // The file stops exactly at the limit.
    EXPECT_EQ(std::filesystem::file_size(dir / "out-1.mpg"), static_cast<std::uintmax_t>(kHeld));
    EXPECT_EQ(run.bytes(), kHeld);
    // Only the four sectors held whole count; sector 4's 1000 bytes are in bytes() but not here.
    EXPECT_EQ(run.sectors, 4);
    EXPECT_EQ(run.end, 4 * S);
    ASSERT_EQ(run.damage.size(), 1u);
    // Sector 3 is the one bad sector held whole; bad sectors 4 and 5 lie past the cut.
    EXPECT_EQ(run.damage.front().offset, 3 * S);
    EXPECT_EQ(run.damage.front().sectors, 1) << "the sectors the file holds whole";
    ASSERT_EQ(host.outcome.files.size(), 1u);
    EXPECT_EQ(host.outcome.files.front().size, kHeld);
    EXPECT_EQ(host.outcome.damagedSectors(), 1);

    // The JSON report must tell the same cut-short run.
    const auto report = nlohmann::json::parse(reportDocument(
        {.program = "tarnwick-cli", .request = {.input = host.input}}, host.outcome));
    const nlohmann::json& reported = report["outputs"][0]["runs"][0];
    EXPECT_EQ(reported["sectors"], 4);
    EXPECT_EQ(reported["bytes"], kHeld);
    // Sectors 0 to 3 are held, so the last LSN is 3.
    EXPECT_EQ(reported["lastLsn"], 3);
    EXPECT_EQ(report["outputs"][0]["size"], kHeld);
    EXPECT_EQ(report["outputs"][0]["damagedSectorCount"], 1);
}

// Two output names made one file by a hard link before the scan: the runs go to the first
// name, the log says so, and the account lists every run under it; none is left out.
TEST(HardLink, EveryRunOfALinkedOutputIsAccounted) {
    TempDir dir;
    RecordingHost host;
    host.input = dir / "image.bin";
    host.base = dir / "out";
    // Two runs of two sectors each, tracks 1 and 2.
    testing::writeFile(host.input, testing::buildImage(kLayout2352, {{.start = true},
                                                                     {.end = true},
                                                                     {.start = true, .track = 2},
                                                                     {.end = true, .track = 2}}));
    // An empty out-1.mpg, then linked as out-2.mpg: the names tracks 1 and 2 would take.
    testing::writeFile(dir / "out-1.mpg", {});
    std::filesystem::create_hard_link(dir / "out-1.mpg", dir / "out-2.mpg");
    host.scan(kLayout2352);
    ASSERT_TRUE(host.outcome.finished());
    // Two runs but one file: both are listed under out-1.mpg.
    ASSERT_EQ(host.outcome.runs.size(), 2u);
    ASSERT_EQ(host.outcome.files.size(), 1u);
    EXPECT_EQ(host.outcome.files.front().path, dir / "out-1.mpg");
    EXPECT_EQ(host.outcome.files.front().runs, (std::vector<std::size_t>{0, 1}));
    // Both runs' payloads, two sectors each.
    EXPECT_EQ(host.outcome.files.front().size, 4 * static_cast<std::int64_t>(kPayloadSize));
    // Exactly one line says out-2.mpg is out-1.mpg.
    EXPECT_EQ(std::ranges::count(host.log, sameFileLine(dir / "out-2.mpg", dir / "out-1.mpg")), 1)
        << "the log says where track 2 went";
}

// Whatever goes wrong during a scan, it ends as a failure naming the input, with nothing logged
// after it and no exception left to cross the host's event loop.
struct ThrowCase {
    const char* name;
    // May throw anything, not only std exceptions.
    std::function<void()> raise;
    std::error_condition reason;
};

void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << c.name;
}

class Thrown : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(Thrown, EndsTheScanAsAFailure) {
    TempDir dir;
    RecordingHost host;
    withImage(dir, host, "image.bin");
    // The check hook throws at its second call, after the run has begun.
    host.onCheck = [&](RecordingHost&, int check) {
        if (check == 2)
            GetParam().raise();
    };
    host.scan(kLayout2352);
    ASSERT_TRUE(host.outcome.failed());
    // Not a file error, so the failure names the input.
    EXPECT_EQ(host.outcome.failure->path(), host.input);
    EXPECT_EQ(host.outcome.failure->code(), GetParam().reason);
    EXPECT_EQ(host.log.size(), 3u) << "set-up, track and begin lines; nothing after";
}

// A non-std throw such as 42 must end as unexpectedFailure.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, Thrown,
    ::testing::Values(
        ThrowCase{"OutOfMemory", [] { throw std::bad_alloc(); },
                  std::make_error_condition(std::errc::not_enough_memory)},
        ThrowCase{"ThreadCannotStart",
                  [] {
                      // What std::thread throws when it can't start a thread.
                      throw std::system_error(
                          std::make_error_code(std::errc::resource_unavailable_try_again));
                  },
                  std::make_error_condition(std::errc::resource_unavailable_try_again)},
        ThrowCase{"AnythingElse", [] { throw 42; },
                  std::error_condition(make_error_code(TarnwickErrc::unexpectedFailure).value(),
                                       tarnwickCategory())}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts what a scan reads from an image file.
class CountingSource : public FileSource {
  public:
    using FileSource::FileSource;
    std::int64_t readAt(std::span<const IoSlice> vecs, std::int64_t offset) noexcept override {
        const std::int64_t n = FileSource::readAt(vecs, offset);
        // Negative returns count as 0, so a failed read doesn't lower the total.
        bytes += std::max<std::int64_t>(n, 0);
        return n;
    }
    // Atomic so reads made off the scan's thread can add to it.
    std::atomic<std::int64_t> bytes = 0;
};

// A crafted chain of .DAT headers moves the scan off the block grid every 44 bytes: it must
// still read the input about once, not a block per header.
TEST(SectorReader, ChainOfDatHeadersIsReadAboutOnce) {
    TempDir dir;
    Bytes image;
    // A RIFF header with no body, repeated back to back.
    const Bytes header = testing::withRiffHeader({});
    // About four million bytes of headers and nothing else.
    while (image.size() < 4'000'000)
        image.insert(image.end(), header.begin(), header.end());
    testing::writeFile(dir / "chain.dat", image);
    CountingSource source(dir / "chain.dat");
    RecordingHost host;
    host.base = dir / "out";
    // Scans the counting source directly instead of opening by path, so every read is counted.
    const ScanOutcome outcome = scanSource(source, kLayout2352, host, host.settings(kLayout2352));
    EXPECT_TRUE(outcome.finished());
    // At most three times the image: a block read per header would be far more.
    EXPECT_LE(source.bytes, 3 * static_cast<std::int64_t>(image.size()));
    // Nearly every header reached the check hook, with 60 as the slack allowed.
    EXPECT_GE(host.checks, static_cast<int>(image.size() / header.size()) - 60)
        << "every header was looked at";
}

} // namespace
} // namespace tarnwick
