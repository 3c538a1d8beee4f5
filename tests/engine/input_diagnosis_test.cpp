// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Why a scan found nothing, and the layout picked from the image: one small input per reason.
#include "base/file_error.h"
#include "image_builder.h"
#include "path_spelling.h"
#include "probe/input_diagnosis.h"
#include "probe/layout_detection.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <span>
#include <string_view>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::TempDir;

constexpr auto kRaw = static_cast<std::size_t>(testing::kRawSectorSize);
constexpr std::size_t kForm2 = 2336;
constexpr const char* kNoRun = "no sector of the input starts an MPEG run";

// The subheader of a Form 2 sector of an MPEG track: file 1, channel 1, video, Form 2.
constexpr std::array<std::uint8_t, 4> kVideoSubheader{0x01, 0x01, 0x62, 0x0F};

// Copies the span into bytes starting at offset at; at plus the span's size must not pass the end
// of bytes.
void put(Bytes& bytes, std::size_t at, std::span<const std::uint8_t> what) {
    std::copy(what.begin(), what.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Writes the 4-byte subheader and then its copy, filling bytes at to at + 8.
void putSubheader(Bytes& bytes, std::size_t at) {
    put(bytes, at, kVideoSubheader);
    put(bytes, at + 4, kVideoSubheader);
}

// Packs a two-digit number into binary-coded decimal, for example 23 gives 2 * 16 + 3 = 0x23; only
// n below 100 fits in one byte.
std::uint8_t bcd(std::size_t n) {
    return static_cast<std::uint8_t>((n / 10) * 16 + n % 10);
}

// Raw sectors as a disc holds them: sync, address from 00:02:00 on, mode 2, subheader twice.
Bytes rawSectors(std::size_t count) {
    // Starts from count default sectors in the 2352 layout; the loop then overwrites only the
    // first 24 bytes of each.
    Bytes image = testing::buildImage(kLayout2352, std::vector<testing::SectorShape>(count));
    constexpr std::array<std::uint8_t, 12> sync{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t base = i * kRaw;
        // Counting from frame 150 puts the first sector at 00:02:00, since there are 75 frames a
        // second. Sector 0 gives minute 150 / 75 / 60 = 0, second 150 / 75 % 60 = 2 and frame 150
        // % 75 = 0. Sector 10 gives 00:02:10.
        const std::size_t frame = 150 + i;
        put(image, base, sync);
        const std::array<std::uint8_t, 4> header{bcd(frame / 75 / 60), bcd(frame / 75 % 60),
                                                 bcd(frame % 75), 0x02};
        put(image, base + 12, header);
        // Byte 16 follows the 12 sync bytes and the 4 header bytes; this is the offset the
        // subheader has in every raw sector.
        putSubheader(image, base + 16);
    }
    return image;
}

// Sectors without sync and header; the first blankFirst carry all-zero subheaders, as empty
// pregap sectors do.
Bytes form2Sectors(std::size_t count, std::size_t blankFirst = 0) {
    // These sectors carry no sync or header, so the subheader sits at byte 0 of each 2336-byte
    // sector. That is 16 bytes earlier than in rawSectors.
    Bytes image = testing::buildImage(kLayout2336, std::vector<testing::SectorShape>(count));
    for (std::size_t i = 0; i < count; ++i) {
        // Only the 8 subheader bytes are zeroed; the rest of each blank sector keeps what
        // buildImage wrote.
        if (i < blankFirst)
            std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(i * kForm2), 8, 0);
        else
            putSubheader(image, i * kForm2);
    }
    return image;
}

// Each raw sector followed by subchannel data.
Bytes withSubchannel(const Bytes& raw, std::size_t subchannelBytes) {
    Bytes image;
    // Steps one raw sector at a time, so raw.size() must be a multiple of kRaw. Adding 96 bytes
    // gives 2448-byte sectors and adding 16 gives 2368, the lengths the diagnosis cases expect.
    for (std::size_t at = 0; at < raw.size(); at += kRaw) {
        image.insert(image.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                     raw.begin() + static_cast<std::ptrdiff_t>(at + kRaw));
        image.insert(image.end(), subchannelBytes, 0x5A);
    }
    return image;
}

Bytes noise(std::size_t count) {
    // A fixed seed makes every run produce the same bytes, so a case's result repeats from run to
    // run.
    std::mt19937 generator(2352);
    Bytes bytes(count);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(generator());
    return bytes;
}

// front is taken by value, so the caller's bytes are left alone and back is appended to the copy.
Bytes joined(Bytes front, const Bytes& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

// Copies the characters without a terminating zero, so the length is exactly s.size().
Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

Bytes programStream() {
    // Begins with the pack start code 00 00 01 BA and a few header bytes, then 6000 bytes of
    // noise.
    return joined({0x00, 0x00, 0x01, 0xBA, 0x44, 0x00, 0x04}, noise(6000));
}

// 2048-byte sectors with a primary volume descriptor in sector 16.
Bytes isoImage() {
    // 40 sectors of 2048 bytes, all zero apart from the descriptor, so sector 16 lies well inside
    // the image.
    Bytes image(40 * 2048, 0);
    // The literal is split so that the escape \x01 does not swallow the hex digits "CD001" that
    // follow it.
    put(image, 16 * 2048,
        text("\x01"
             "CD001\x01"));
    return image;
}

// A file to write into the test's temporary folder; name may hold a subfolder, as in
// "images/disc.bin".
struct File {
    const char* name;
    Bytes bytes;
};

// One diagnosis case. method indexes kLayouts, and the reasons show that index 0 reads 2352-byte
// sectors. beside holds files written next to the input, and reached tells whyNothingFound whether
// the input was opened directly or through a sheet.
struct DiagnosisCase {
    const char* name;
    File input;
    int method;
    const char* reason;
    std::vector<File> beside = {};
    InputReached reached = InputReached::directly;
};

// Lets gtest print the case's name in failure messages instead of a dump of its bytes.
void PrintTo(const DiagnosisCase& c, std::ostream* os) {
    *os << c.name;
}

class Diagnosis : public ::testing::TestWithParam<DiagnosisCase> {};

TEST_P(Diagnosis, GivesTheReasonThatFitsTheInput) {
    const DiagnosisCase& c = GetParam();
    TempDir dir;
    testing::writeFile(dir / c.input.name, c.input.bytes);
    for (const File& file : c.beside) {
        // Creates the parent folders first, so a beside file such as images/disc.bin can be
        // written.
        std::filesystem::create_directories(std::filesystem::path(dir / file.name).parent_path());
        testing::writeFile(dir / file.name, file.bytes);
    }
    // kLayouts.at throws if method is out of range, so a mistyped method fails the case instead of
    // reading past the table.
    EXPECT_EQ(testing::slashed(whyNothingFound(
                  dir / c.input.name, kLayouts.at(static_cast<std::size_t>(c.method)), c.reached)),
              c.reason);
}

// Expected when raw sectors are read with the 2336 layout; k2336 is expected when Form 2 sectors
// are read with the 2352 layout.
constexpr const char* k2352 = "its sectors are 2352 bytes long; choose 2352B/Sector";
constexpr const char* k2336 = "its sectors are 2336 bytes long; choose 2336B/Sector";

// Where the chosen layout already fits the sectors, the expected reason is kNoRun, not a layout
// hint. The case reached through its sheet expects the same reason as RawBehindAHeader but without
// "(or open its cue sheet)". The Windows cue sheet names C:\VCD\DISC.BIN, yet the expected reason
// points at the disc.bin beside it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Diagnosis,
    ::testing::Values(
        DiagnosisCase{"Empty", {"in.bin", {}}, 0, "the input is empty"},
        DiagnosisCase{"ShorterThanOneSector",
                      {"in.bin", noise(100)},
                      0,
                      "the input is only 100 bytes long, less than one sector of 2352 bytes"},
        DiagnosisCase{"ShorterThanTheChosenSector",
                      {"in.bin", noise(2340)},
                      0,
                      "the input is only 2340 bytes long, less than one sector of 2352 bytes"},
        DiagnosisCase{"RawReadAs2336", {"in.bin", rawSectors(8)}, 1, k2352},
        DiagnosisCase{"RawReadAs2352", {"in.bin", rawSectors(8)}, 0, kNoRun},
        DiagnosisCase{"OneRawSectorReadAs2336", {"in.bin", rawSectors(1)}, 1, k2352},
        DiagnosisCase{
            "DatReadAs2336", {"AVSEQ01.DAT", testing::withRiffHeader(rawSectors(8))}, 1, k2352},
        DiagnosisCase{
            "DatReadAs2352", {"AVSEQ01.DAT", testing::withRiffHeader(rawSectors(8))}, 0, kNoRun},
        DiagnosisCase{"Form2ReadAs2352", {"in.bin", form2Sectors(8)}, 0, k2336},
        DiagnosisCase{"Form2ReadAs2336", {"in.bin", form2Sectors(8)}, 1, kNoRun},
        DiagnosisCase{
            "Form2AfterBlankPregapReadAs2352", {"in.bin", form2Sectors(16, 10)}, 0, k2336},
        // The first half shows no subheader: the sectors looked at in the middle decide.
        DiagnosisCase{
            "Form2AfterLongBlankPregapReadAs2352", {"in.bin", form2Sectors(80, 40)}, 0, k2336},
        DiagnosisCase{"RawWithSubchannel",
                      {"in.bin", withSubchannel(rawSectors(8), 96)},
                      0,
                      "its sectors are 2448 bytes long (raw with subchannel data), which this "
                      "tool does not read"},
        DiagnosisCase{"RawOfAnotherLength",
                      {"in.bin", withSubchannel(rawSectors(8), 16)},
                      1,
                      "its sectors are 2368 bytes long, which this tool does not read"},
        DiagnosisCase{"RawBehindAHeader",
                      {"in.bin", joined(noise(1000), rawSectors(8))},
                      1,
                      "its 2352-byte sectors begin at byte 1000, not at 0; cut the first 1000 "
                      "bytes off (or open its cue sheet)"},
        DiagnosisCase{"RawBehindAHeaderReachedThroughItsSheet",
                      {"in.bin", joined(noise(128), rawSectors(8))},
                      0,
                      "its 2352-byte sectors begin at byte 128, not at 0; cut the first 128 "
                      "bytes off",
                      {},
                      InputReached::throughSheet},
        DiagnosisCase{"Form2BehindAHeader",
                      {"in.bin", joined(noise(500), form2Sectors(8))},
                      1,
                      "its 2336-byte sectors begin at byte 500, not at 0; cut the first 500 "
                      "bytes off (or open its cue sheet)"},
        DiagnosisCase{"Form2BehindABlankHeaderLongerThanASector",
                      {"in.bin", joined(Bytes(5000), form2Sectors(8))},
                      0,
                      "its 2336-byte sectors begin at byte 5000, not at 0; cut the first 5000 "
                      "bytes off (or open its cue sheet)"},
        DiagnosisCase{"ProgramStream",
                      {"in.mpg", programStream()},
                      0,
                      "it is already an MPEG program stream; no extraction is needed"},
        DiagnosisCase{"Iso9660",
                      {"in.iso", isoImage()},
                      1,
                      "it is an ISO 9660 image of 2048-byte sectors, which cannot hold Video CD "
                      "streams; make a raw image (2352 bytes a sector) of the disc instead"},
        DiagnosisCase{"Zeros", {"in.bin", Bytes(20 * kRaw)}, 1, kNoRun},
        DiagnosisCase{"Noise", {"in.bin", noise(20 * kRaw)}, 0, kNoRun},
        DiagnosisCase{"OneByteValue", {"in.bin", Bytes(20 * kRaw, 0xFF)}, 0, kNoRun},
        DiagnosisCase{"CloneCdSheet",
                      {"Movie.ccd", text("[CloneCD]\nVersion=3\n")},
                      0,
                      "it is a CloneCD sheet; choose its image MOVIE.IMG instead",
                      {{"MOVIE.IMG", rawSectors(2)}, {"Movie.sub", Bytes(96)}}},
        DiagnosisCase{"CloneCdSheetAlone",
                      {"movie.ccd", text("[CloneCD]\nVersion=3\n")},
                      0,
                      "it is a CloneCD sheet; choose the .img file saved with it instead"},
        DiagnosisCase{"AlcoholSheet",
                      {"disc.mds", joined(text("MEDIA DESCRIPTOR"), Bytes{0x01, 0x05, 0x00})},
                      1,
                      "it is an Alcohol 120% sheet; choose its image disc.mdf instead",
                      {{"disc.mdf", rawSectors(2)}}},
        DiagnosisCase{"CueSheetWrittenOnWindows",
                      {"Disc.cue", text("FILE \"C:\\VCD\\DISC.BIN\" BINARY\r\n")},
                      1,
                      "it is a cue sheet; choose its image disc.bin instead",
                      {{"disc.bin", rawSectors(2)}}},
        DiagnosisCase{"CueSheetThatNamesItself",
                      {"self.cue", text("FILE \"self.cue\" BINARY\n  TRACK 01 MODE2/2352\n")},
                      0,
                      "it is a cue sheet that names itself as its image",
                      {},
                      InputReached::throughSheet},
        DiagnosisCase{"CueSheetWhoseImageIsInAFolderBelow",
                      {"disc.cue", text("FILE \"images/disc.bin\" BINARY\n")},
                      0,
                      "it is a cue sheet; choose its image images/disc.bin instead",
                      {{"images/disc.bin", rawSectors(2)}}},
        DiagnosisCase{"CueSheetWhoseImageIsGone",
                      {"disc.cue", text("FILE \"gone.bin\" BINARY\r\n  TRACK 01 MODE2/2352\r\n")},
                      0,
                      "it is a cue sheet; the image it names, gone.bin, is not in its folder"},
        DiagnosisCase{"TocFileOfTwoImages",
                      {"disc.toc", text("CD_ROM_XA\nTRACK MODE2_RAW\n DATAFILE \"a.img\"\n"
                                        "TRACK MODE2_RAW\n DATAFILE \"b.img\"\n")},
                      0,
                      "it is a cdrdao TOC file; choose one of its images instead: a.img, b.img",
                      {{"a.img", rawSectors(2)}, {"b.img", rawSectors(2)}}},
        DiagnosisCase{"ImageNamedLikeASheet", {"disc.cue", rawSectors(8)}, 1, k2352}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a reached argument the call takes its default. The reason ends with the system's error
// text, for a missing file and for a folder passed as the input.
TEST(Diagnosis, AnInputThatCannotBeReadGetsAReasonToo) {
    TempDir dir;
    EXPECT_EQ(whyNothingFound(dir / "missing.bin", kLayout2352),
              "the input cannot be read (No such file or directory)");
    EXPECT_EQ(whyNothingFound(dir.path().string(), kLayout2352),
              "the input cannot be read (Is a directory)");
}

// method is the index in kLayouts of the layout detectLayout is expected to pick.
struct DetectionCase {
    const char* name;
    Bytes image;
    int method;
};

void PrintTo(const DetectionCase& c, std::ostream* os) {
    *os << c.name;
}

class Detection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, PicksTheLayoutTheImageIsIn) {
    const DetectionCase& c = GetParam();
    TempDir dir;
    testing::writeFile(dir / "image.bin", c.image);
    // EXPECT_STREQ compares the labels' characters, not their pointers.
    EXPECT_STREQ(detectLayout(dir / "image.bin").methodLabel,
                 kLayouts.at(static_cast<std::size_t>(c.method)).methodLabel);
}

// Only images whose subheaders sit at 2336-byte steps expect index 1. Zeros, noise, tiny and empty
// inputs, raw sectors behind a header, raw sectors with subchannel data and the ISO image all
// expect index 0. Form 2 with 40 blank sectors out of 80 must still be found.
INSTANTIATE_TEST_SUITE_P(
    Images, Detection,
    ::testing::Values(
        DetectionCase{"Raw", rawSectors(20), 0}, DetectionCase{"Form2", form2Sectors(20), 1},
        DetectionCase{"Dat", testing::withRiffHeader(rawSectors(20)), 0},
        DetectionCase{"Form2AfterBlankPregap", form2Sectors(20, 6), 1},
        // Only the middle of the image shows its subheaders.
        DetectionCase{"Form2AfterBlankPregapLongerThanTheHead", form2Sectors(80, 40), 1},
        DetectionCase{"Zeros", Bytes(20 * kRaw), 0}, DetectionCase{"Noise", noise(20 * kRaw), 0},
        DetectionCase{"OneByteValue", Bytes(20 * kRaw, 0xFF), 0},
        DetectionCase{"Tiny", noise(100), 0}, DetectionCase{"Empty", {}, 0},
        DetectionCase{"RawBehindAHeader", joined(noise(1000), rawSectors(20)), 0},
        DetectionCase{"RawWithSubchannel", withSubchannel(rawSectors(20), 96), 0},
        DetectionCase{"Iso9660", isoImage(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike whyNothingFound, which turns a read failure into a reason, detectLayout throws FileError,
// both for a missing file and for a folder.
TEST(Detection, ThrowsFileErrorWhenTheImageCannotBeRead) {
    TempDir dir;
    EXPECT_THROW(detectLayout(dir / "missing.bin"), FileError);
    EXPECT_THROW(detectLayout(dir.path().string()), FileError);
}

} // namespace
} // namespace tarnwick
