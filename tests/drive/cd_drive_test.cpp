// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The drive reader through libcdio on authored disc images, and what opening a drive says
// on a machine without one.
#include "base/file_error.h"
#include "disc/sector_check.h"
#include "image_builder.h"
#include "recording_host.h"
#include "report/scan_report.h"
#include "scan/disc_contents.h"
#include "scan/log_lines.h"
#include "scan/scan_input.h"
#include "source/cd_drive.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::TempDir;
namespace fs = std::filesystem;

constexpr std::int64_t kSector = kDiscSectorSize;
const std::string kDiscs = TARNWICK_DISCS;
const std::string kDriveImages = TARNWICK_DRIVE_IMAGES;

bool authored() {
    return fs::exists(kDiscs + "/disc.bin") && fs::exists(kDriveImages + "/vcdx.nrg");
}

// The whole disc in blocks of 256 sectors, as the scan reads it.
Bytes readDisc(DriveSource& source) {
    Bytes disc(static_cast<std::size_t>(source.size()));
    for (std::int64_t offset = 0; offset < source.size();) {
        const auto length = std::min<std::int64_t>(256 * kSector, source.size() - offset);
        const IoSlice vec{disc.data() + offset, static_cast<std::size_t>(length)};
        const std::int64_t got = source.readAt({&vec, 1}, offset);
        EXPECT_EQ(got, length) << "at " << offset;
        if (got <= 0)
            break;
        offset += got;
    }
    return disc;
}

// A cdrdao TOC over the vcdimager disc. libcdio reads every sector of a TOC from its first
// DATAFILE, so the whole image is one track's file.
std::string tocOverDisc(const TempDir& dir) {
    const std::string toc = dir / "disc.toc";
    std::ofstream(toc) << "CD_ROM_XA\n\nTRACK MODE2_RAW\nDATAFILE \"" << kDiscs << "/disc.bin\"\n";
    return toc;
}

struct ImageCase {
    const char* name;
    std::function<std::string(const TempDir&)> image;
    std::string expected; // the 2336-byte image the disc must read as
};

void PrintTo(const ImageCase& c, std::ostream* os) {
    *os << c.name;
}

class WholeDisc : public ::testing::TestWithParam<ImageCase> {};

TEST_P(WholeDisc, ReadsAsThe2336ByteImage) {
    if (!authored())
        GTEST_SKIP() << "no authored discs in " << kDiscs;
    const TempDir dir;
    const std::string path = GetParam().image(dir);
    std::int64_t checks = 0;
    const auto source = openDiscImage(path, {.isSound = [&](std::span<const std::uint8_t>) {
                                          ++checks;
                                          return true;
                                      }});

    const Bytes expected = testing::readFile(GetParam().expected);
    EXPECT_EQ(source->name(), path);
    ASSERT_EQ(source->size(), static_cast<std::int64_t>(expected.size()));
    EXPECT_TRUE(readDisc(*source) == expected);
    EXPECT_EQ(checks, source->size() / kSector) << "each sector checked once";
    EXPECT_EQ(source->recoveredSectors(), 0);
    EXPECT_EQ(source->damagedSectors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Images, WholeDisc,
    ::testing::Values(ImageCase{"CueSheet", [](const TempDir&) { return kDiscs + "/disc.cue"; },
                                kDiscs + "/disc2336.bin"},
                      ImageCase{"CdrdaoToc", tocOverDisc, kDiscs + "/disc2336.bin"},
                      ImageCase{"NeroTrackAtOnce",
                                [](const TempDir&) { return kDriveImages + "/vcdx.nrg"; },
                                kDriveImages + "/vcdx-tao2336.bin"}),
    [](const auto& info) { return std::string(info.param.name); });

// The scan over the drive reader, through libcdio's image drivers: the same runs, offsets and
// bytes as a scan of the 2336-byte image, and every sector of a real disc passes the check
// (the Form 1 sectors of its first track as well as the streams' Form 2 ones).
TEST_P(WholeDisc, ScansAsThe2336ByteImage) {
    if (!authored())
        GTEST_SKIP() << "no authored discs in " << kDiscs;
    const TempDir dir;
    const auto source =
        openDiscImage(GetParam().image(dir), {.retries = 3, .isSound = isIntactMode2Sector});
    testing::RecordingHost drive;
    drive.base = dir / "drive";
    const ScanOutcome read = scanSource(*source, kLayout2336, drive,
                                        drive.settings(kLayout2336, {.digestOutputs = true}));
    testing::RecordingHost image;
    image.input = GetParam().expected;
    image.base = dir / "image";
    image.scan(kLayout2336, {.digestOutputs = true});

    ASSERT_TRUE(read.finished());
    EXPECT_EQ(source->recoveredSectors(), 0);
    EXPECT_EQ(source->damagedSectors(), 0);
    // Its report tells a drive's reads, and the layout a drive's sectors have.
    const auto report = nlohmann::json::parse(reportDocument(
        {.program = "tarnwick-cli", .request = {.input = "/dev/sr0", .drive = true}}, read));
    EXPECT_EQ(report["input"]["kind"], "drive");
    EXPECT_EQ(report["input"]["dataFiles"][0]["layoutChosen"], "drive");
    EXPECT_EQ(report["drive"], nlohmann::json({{"recovered", 0}, {"stillDamaged", 0}}));
    ASSERT_EQ(read.files.size(), image.outcome.files.size());
    for (std::size_t i = 0; i < read.files.size(); ++i) {
        EXPECT_EQ(read.files[i].sha256, image.outcome.files[i].sha256);
        EXPECT_EQ(report["outputs"][i]["sha256"], *read.files[i].sha256);
    }
    ASSERT_FALSE(read.runs.empty());
    ASSERT_EQ(read.runs.size(), image.outcome.runs.size());
    for (std::size_t i = 0; i < read.runs.size(); ++i) {
        EXPECT_EQ(read.runs[i].begin, image.outcome.runs[i].begin);
        EXPECT_EQ(read.runs[i].end, image.outcome.runs[i].end);
        EXPECT_EQ(read.runs[i].damagedSectors(), 0);
        const std::string name = "-" + std::to_string(read.runs[i].number) + ".mpg";
        EXPECT_TRUE(testing::readFile(drive.base + name) == testing::readFile(image.base + name))
            << name;
    }
}

TEST(DiscImage, SectorFailingItsCheckIsReadAgainAndKept) {
    if (!authored())
        GTEST_SKIP() << "no authored discs in " << kDiscs;
    constexpr std::int64_t kBad = 500;
    const Bytes expected = testing::readFile(kDiscs + "/disc2336.bin");
    const std::span<const std::uint8_t> bad(expected.data() + kBad * kSector, kSector);
    std::int64_t alike = 0;
    for (std::int64_t lsn = 0; lsn * kSector < static_cast<std::int64_t>(expected.size()); ++lsn)
        alike += std::ranges::equal(bad, std::span(expected).subspan(lsn * kSector, kSector));
    ASSERT_EQ(alike, 1) << "the check must single out one sector";
    int badReads = 0;
    const auto source =
        openDiscImage(kDiscs + "/disc.cue", {.retries = 2, .isSound = [&](auto sector) {
                                                 const bool isBad = std::ranges::equal(sector, bad);
                                                 badReads += isBad;
                                                 return !isBad;
                                             }});
    EXPECT_TRUE(readDisc(*source) == expected);
    EXPECT_EQ(badReads, 3);
    EXPECT_EQ(source->damagedSectors(), 1);
}

// ---- A disc with menus read as a drive ----

const std::string kMenuDiscs = TARNWICK_MENU_DISCS;

struct MenuDriveCase {
    const char* name;
    std::function<std::string(const TempDir&)> image;
};

void PrintTo(const MenuDriveCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuDiscAsDrive : public ::testing::TestWithParam<MenuDriveCase> {};

// The drive reads the disc's tables through the same sectors as the scan: each item and track
// comes out as its own file, as authored.
TEST_P(MenuDiscAsDrive, GivesEveryItemAndTrackAsAuthored) {
    if (!fs::exists(kMenuDiscs + "/menu.nrg"))
        GTEST_SKIP() << "no authored discs in " << kMenuDiscs;
    const TempDir dir;
    const auto source =
        openDiscImage(GetParam().image(dir), {.retries = 3, .isSound = isIntactMode2Sector});
    testing::RecordingHost host;
    host.base = dir / "drive";
    const ScanOutcome read = scanSource(*source, kLayout2336, host, host.settings(kLayout2336));
    ASSERT_TRUE(read.finished());
    const std::vector<std::pair<std::string, std::string>> expected{
        {"-item0001.mpg", "still.mpg"},  {"-item0002.mpg", "two-still.mpg"},
        {"-item0003.mpg", "motion.mpg"}, {"-item0005.mpg", "packs2048-on-disc.mpg"},
        {"-1.mpg", "track1.mpg"},        {"-2.mpg", "track2.mpg"}};
    ASSERT_EQ(read.runs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(read.runs[i].output, host.base + expected[i].first);
        EXPECT_TRUE(testing::readFile(host.base + expected[i].first) ==
                    testing::readFile(kMenuDiscs + "/" + expected[i].second))
            << expected[i].first;
    }
    EXPECT_EQ(source->damagedSectors(), 0);
    ASSERT_TRUE(read.disc.has_value()) << "the disc's tables, read through the drive";
    EXPECT_EQ(read.disc->tables.kind(), VideoCdKind::vcd20);
    EXPECT_EQ(read.disc->tables.volumeId, "MENU");
    EXPECT_EQ(read.disc->items, 4);
    EXPECT_EQ(read.disc->tracks, 2);
}

// A drive's disc is listed from its tables as an image is: the names, sectors and sizes the
// scan of the same drive then writes, without a file written by the listing.
TEST_P(MenuDiscAsDrive, ListsWhatItsScanWrites) {
    if (!fs::exists(kMenuDiscs + "/menu.nrg"))
        GTEST_SKIP() << "no authored discs in " << kMenuDiscs;
    const TempDir dir;
    const auto source =
        openDiscImage(GetParam().image(dir), {.retries = 3, .isSound = isIntactMode2Sector});
    testing::RecordingHost host;
    host.base = dir / "drive";
    const DiscContents listed =
        describeSource(*source, kLayout2336, host, host.settings(kLayout2336));
    EXPECT_TRUE(listed.fromTables);
    for (const ContentsFile& file : listed.files)
        EXPECT_FALSE(fs::exists(file.name)) << "written by the listing: " << file.name;
    const ScanOutcome read = scanSource(*source, kLayout2336, host, host.settings(kLayout2336));
    ASSERT_TRUE(read.finished());
    ASSERT_EQ(listed.files.size(), read.files.size());
    for (std::size_t i = 0; i < read.files.size(); ++i) {
        EXPECT_EQ(listed.files[i].name, read.files[i].path);
        EXPECT_EQ(listed.files[i].size(), read.files[i].size) << read.files[i].path;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Images, MenuDiscAsDrive,
    ::testing::Values(
        MenuDriveCase{"CueSheet", [](const TempDir&) { return kMenuDiscs + "/menu.cue"; }},
        // libcdio reads every sector of a TOC from its first DATAFILE: the whole image in one.
        MenuDriveCase{"CdrdaoToc",
                      [](const TempDir& dir) {
                          const std::string toc = dir / "menu.toc";
                          std::ofstream(toc) << "CD_ROM_XA\n\nTRACK MODE2_RAW\nDATAFILE \""
                                             << kMenuDiscs << "/menu.bin\"\n";
                          return toc;
                      }},
        MenuDriveCase{"NeroTrackAtOnce", [](const TempDir&) { return kMenuDiscs + "/menu.nrg"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Lost INFO and directory: their sectors are read for the tables, and again by the walk over
// the first track and by the scan, yet each is one sector still damaged.
TEST(MenuDiscAsDrive, ATableSectorStillDamagedCountsOnce) {
    if (!fs::exists(kMenuDiscs + "/menu-noinfo.bin"))
        GTEST_SKIP() << "no authored discs in " << kMenuDiscs;
    const TempDir dir;
    // The disc's own cue sheet, over the copy whose tables were lost.
    fs::copy_file(kMenuDiscs + "/menu.cue", dir / "menu.cue");
    fs::copy_file(kMenuDiscs + "/menu-noinfo.bin", dir / "menu.bin");
    const std::string cue = dir / "menu.cue";
    const auto source = openDiscImage(cue, {.retries = 1, .isSound = isIntactMode2Sector});
    testing::RecordingHost host;
    host.base = dir / "drive";
    const ScanOutcome read = scanSource(*source, kLayout2336, host, host.settings(kLayout2336));
    ASSERT_TRUE(read.finished());
    EXPECT_EQ(source->damagedSectors(), 2) << "the volume descriptor and INFO";
    EXPECT_EQ(source->recoveredSectors(), 0);
    ASSERT_GE(host.log.size(), 2u);
    EXPECT_EQ(host.log[host.log.size() - 2], driveLine(0, 2));
}

struct OpenCase {
    const char* name;
    // Returns the path to open; empty when this machine lacks what the case needs.
    std::function<std::string(const TempDir&)> arrange;
    std::function<std::unique_ptr<DriveSource>(const std::string&)> open;
    std::error_code reason;
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

const auto asDrive = [](const std::string& path) { return openDrive(path); };
const auto asImage = [](const std::string& path) { return openDiscImage(path); };

std::string written(const TempDir& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return dir / name;
}

// A cue sheet over a bin of silence, with the given track mode. libcdio reads the bin named
// like the cue sheet, whatever its FILE line says.
std::string cueWithTrack(const TempDir& dir, const std::string& mode) {
    testing::writeFile(dir / "disc.bin", Bytes(300 * 2352, 0));
    return written(dir, "disc.cue",
                   "FILE \"disc.bin\" BINARY\n  TRACK 01 " + mode + "\n    INDEX 01 00:00:00\n");
}

class Open : public ::testing::TestWithParam<OpenCase> {};

TEST_P(Open, FailsWithThePathAndAPlainReason) {
    const OpenCase& c = GetParam();
    const TempDir dir;
    const std::string path = c.arrange(dir);
    if (path.empty())
        GTEST_SKIP() << "nothing here to try it on";

    // libcdio prints its warnings on stdout and its errors on stderr.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    std::optional<FileError> failure;
    try {
        c.open(path);
    } catch (const FileError& error) {
        failure = error;
    }
    const std::string printed =
        ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();

    ASSERT_TRUE(failure) << "opened " << path;
    EXPECT_EQ(failure->path(), path);
    EXPECT_EQ(failure->code(), c.reason) << failure->what();
    EXPECT_EQ(std::string(failure->what()), path + ": " + failure->code().message());
    EXPECT_EQ(printed, "") << "only our message";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, Open,
    ::testing::Values(
        OpenCase{"DriveMissing", [](const TempDir& dir) { return dir / "sr9"; }, asDrive,
                 make_error_code(TarnwickErrc::noDrive)},
        OpenCase{"DriveIsAFile",
                 [](const TempDir& dir) { return written(dir, "sr0", "not a drive"); }, asDrive,
                 make_error_code(TarnwickErrc::notADrive)},
        OpenCase{"DriveIsACharacterDevice", [](const TempDir&) { return "/dev/null"; }, asDrive,
                 make_error_code(TarnwickErrc::notADrive)},
        OpenCase{"DriveIsABlockDeviceOfAnotherKind",
                 [](const TempDir&) { return fs::is_block_file("/dev/loop0") ? "/dev/loop0" : ""; },
                 asDrive, make_error_code(TarnwickErrc::notADrive)},
        OpenCase{"ImageMissing", [](const TempDir& dir) { return dir / "disc.cue"; }, asImage,
                 std::error_code(ENOENT, std::system_category())},
        OpenCase{"ImageOfNoKnownFormat",
                 [](const TempDir& dir) { return written(dir, "disc.cue", "no cue sheet"); },
                 asImage, make_error_code(TarnwickErrc::notADiscImage)},
        OpenCase{"CueSheetWithoutItsBin", // libcdio warns of the missing file itself
                 [](const TempDir& dir) {
                     const std::string cue = cueWithTrack(dir, "MODE2/2352");
                     fs::remove(dir / "disc.bin");
                     return cue;
                 },
                 asImage, make_error_code(TarnwickErrc::notADiscImage)},
        OpenCase{"AudioDisc", [](const TempDir& dir) { return cueWithTrack(dir, "AUDIO"); },
                 asImage, make_error_code(TarnwickErrc::noMode2Track)},
        OpenCase{"Mode1DataDisc",
                 [](const TempDir& dir) { return cueWithTrack(dir, "MODE1/2352"); }, asImage,
                 make_error_code(TarnwickErrc::noMode2Track)}),
    [](const auto& info) { return std::string(info.param.name); });

bool hasDrive() {
    return fs::exists("/dev/sr0") || fs::exists("/dev/cdrom");
}

TEST(NoDrive, OpeningSr0SaysSo) {
    if (hasDrive())
        GTEST_SKIP() << "this machine has a drive";
    try {
        openDrive("/dev/sr0");
        ADD_FAILURE() << "opened /dev/sr0";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(), "/dev/sr0: No CD drive found");
    }
}

TEST(NoDrive, NoneToOffer) {
    if (hasDrive())
        GTEST_SKIP() << "this machine has a drive";
    EXPECT_EQ(defaultDrive(), std::nullopt);
    EXPECT_TRUE(listDrives().empty());
}

TEST(DrivePath, OnlyBlockDevicesAreDrives) {
    const TempDir dir;
    EXPECT_FALSE(isDrivePath(written(dir, "image.bin", "")));
    EXPECT_FALSE(isDrivePath(dir.path().string()));
    EXPECT_FALSE(isDrivePath("/dev/null"));
    EXPECT_FALSE(isDrivePath(dir / "missing"));
    if (fs::is_block_file("/dev/loop0")) {
        EXPECT_TRUE(isDrivePath("/dev/loop0"));
    }
}

} // namespace
} // namespace tarnwick
