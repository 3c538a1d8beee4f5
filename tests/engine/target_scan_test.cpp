// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The scan on small synthetic images: log lines and output bytes for each kind of run.
#include "image_builder.h"
#include "recording_host.h"
#include "scan/log_lines.h"
#include "scan/target_scan.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::RecordingHost;
using testing::SectorShape;
using testing::TempDir;

// Tests the scan on small synthetic sector images. Each case builds an image with
// testing::buildImage, writes it to a temporary directory and runs RecordingHost::scan with one of
// kLayouts. The test then compares the recorded log with lines built by the same formatters the
// scan uses (trackLine, beginLine, endLine, damageLine). It also compares each output file with
// the payload bytes cut from the image at the listed sector offsets. Separate tests pin the exact
// text of the log lines, the truncation of an output left from before, and the host's answer when
// an output file already exists.
constexpr std::int64_t S = testing::kRawSectorSize;
// Every RIFF header in front of an image moves its sectors by H, so offsets behind n headers start
// at n * H.
constexpr std::int64_t H = kRiffHeaderSize;

// plain carries neither a start nor an end tag; start and end carry one each.
const SectorShape plain{};
const SectorShape start{.start = true};
const SectorShape end{.end = true};
SectorShape startOf(std::uint8_t track) {
    return {.start = true, .track = track};
}
SectorShape endOf(std::uint8_t track) {
    return {.end = true, .track = track};
}
SectorShape of(std::uint8_t track) {
    return {.track = track};
}

// The three lines logged for each run. endAt is the offset just past the run's last sector, so
// sectors 1 and 2 of a 2352 image give runLines(1, S, 3 * S).
std::vector<std::string> runLines(unsigned track, std::int64_t begin, std::int64_t endAt) {
    return {trackLine(track), beginLine(begin), endLine(endAt)};
}

// The damage line comes after the run's three lines. It holds the count of damaged sectors and the
// offset of the first one, with no play time.
std::vector<std::string> damagedRunLines(unsigned track, std::int64_t begin, std::int64_t endAt,
                                         std::int64_t damaged, std::int64_t firstAt) {
    auto lines = runLines(track, begin, endAt);
    lines.push_back(damageLine(damaged, firstAt));
    return lines;
}

// SVCD tracks: a pack start in the first sector, the end code and end-of-file in the last.
const SectorShape svcdStart{.svcdStart = true};
// The end tag together with end-of-file closes an SVCD track, so the next SVCD start gets the next
// track number.
const SectorShape svcdLast{.end = true, .endOfFile = true};
// Starts an SVCD track, and its submode also marks it the last sector of its file.
const SectorShape svcdStartOf2WithEndOfFile{.track = 2, .svcdStart = true, .endOfFile = true};
// empty, zeroed and badEdc give payloads with no data, all-zero sectors and sectors whose EDC does
// not match. The cases expect the scan to report zeroed and badEdc sectors as damaged.
const SectorShape empty{.emptyPayload = true};
const SectorShape zeroed{.zeroed = true};
const SectorShape badEdc{.edc = testing::Edc::wrong};

// The file's bytes must equal the payloads of the listed sectors joined in that order, and nothing
// more.
struct Output {
    std::string suffix;                 // appended to the output base
    std::vector<std::int64_t> sectorAt; // input offsets of the sectors it must hold, in order
};

// runs holds one group of log lines per run in log order; an empty runs means the scan must report
// that nothing was found. method indexes kLayouts (0 for 2352-byte sectors, 1 for 2336).
// autoEnding sets the host's auto-end flag, and single names the input .DAT.
struct ScanCase {
    const char* name;
    Bytes image;
    std::vector<std::vector<std::string>> runs;
    std::vector<Output> outputs;
    int method = 0;
    bool autoEnding = false;
    bool single = false;
};

// The cases use tail for bytes that do not fill a whole sector: 100 past the last sector, or 2351
// with no sector at all.
Bytes image2352(const std::vector<SectorShape>& sectors, std::size_t tail = 0) {
    return testing::buildImage(kLayout2352, sectors, tail);
}

// A run long enough to span several of the reader's blocks, so payloads queued for writing
// must be written before their block is read over.
std::vector<SectorShape> longRun(int before, int length, int after) {
    // before plain sectors, then length sectors with the start tag on the first and the end tag on
    // the last, then after plain sectors. longRun(100, 700, 50) gives 850 sectors whose run is
    // logged from 100 * S to 800 * S.
    std::vector<SectorShape> sectors(static_cast<std::size_t>(before + length + after));
    sectors[static_cast<std::size_t>(before)].start = true;
    sectors[static_cast<std::size_t>(before + length - 1)].end = true;
    return sectors;
}

// count offsets spaced step apart, e.g. offsets(0, 3) is {0, S, 2 * S}. i * step is computed in 64
// bits, so offsets beyond 2 GiB do not wrap.
std::vector<std::int64_t> offsets(std::int64_t first, int count, std::int64_t step = S) {
    std::vector<std::int64_t> result;
    for (int i = 0; i < count; ++i)
        result.push_back(first + i * step);
    return result;
}

// Puts b's bytes behind a's, as two .DAT files joined into one input, each with its own header.
Bytes joined(const Bytes& a, const Bytes& b) {
    Bytes all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

// For each offset, takes the kPayloadSize bytes found layout.payloadAt into that sector, giving
// the bytes an output must hold. Each offset must leave a whole sector inside the image.
Bytes payloadsAt(const SectorLayout& layout, const Bytes& image,
                 const std::vector<std::int64_t>& offsets) {
    Bytes out;
    for (const std::int64_t offset : offsets) {
        const auto from = image.begin() + offset + static_cast<long>(layout.payloadAt);
        out.insert(out.end(), from, from + static_cast<long>(kPayloadSize));
    }
    return out;
}

// Lets gtest name a failing case instead of printing the image bytes.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class Scan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Scan, LogsEachRunAndWritesItsPayloads) {
    const ScanCase& c = GetParam();
    // The layout decides both the sector size and the method label that the set-up line prints.
    const SectorLayout& layout = kLayouts[static_cast<std::size_t>(c.method)];
    TempDir dir;
    // A .DAT input's runs all go to one file.
    const std::string input = dir / (c.single ? "image.DAT" : "image.bin");
    testing::writeFile(input, c.image);
    RecordingHost host;
    host.input = input;
    host.base = dir / "out";
    host.autoEnd = c.autoEnding;

    // The scan runs to its end before returning, so the log, the outcome and the files are
    // complete from here on.
    host.scan(layout);

    // Every log starts with the set-up line and ends with kFinishedLine; the run lines go in
    // between, in the order of runs.
    std::vector<std::string> expected{setupLine(host.input, layout.methodLabel)};
    for (const auto& run : c.runs)
        expected.insert(expected.end(), run.begin(), run.end());
    if (c.runs.empty()) {
        // Why is the diagnosis' own business; here only that the log says so.
        ASSERT_GE(host.log.size(), 2u);
        // The second to last line, just before kFinishedLine, must start with the nothing-found
        // text; rfind at position 0 tests only that prefix, so any reason may follow it.
        EXPECT_EQ(host.log[host.log.size() - 2].rfind(nothingFoundLine(""), 0), 0u);
        expected.push_back(host.log[host.log.size() - 2]);
    }
    expected.push_back(kFinishedLine);
    EXPECT_EQ(host.log, expected);
    // gtest streams the message only when the expectation fails, so failure is dereferenced only
    // when there is one.
    EXPECT_FALSE(host.outcome.failed()) << host.outcome.failure->what();
    EXPECT_FALSE(host.outcome.stopped());
    // The progress range covers the whole input, including headers and a partial tail that the
    // scan never reads.
    EXPECT_EQ(host.progressMaximum, static_cast<std::int64_t>(c.image.size()));

    // Counts every file in the directory other than the input, so an extra output, even an empty
    // one, fails the test.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.path() != input;
    EXPECT_EQ(files, c.outputs.size()) << "no output file beyond the expected ones";
    for (const Output& output : c.outputs) {
        // Output names are the base "out" plus the suffix: "-<track>.mpg" per track, or ".mpg" for
        // a .DAT input whose runs all share one file.
        const std::string path = dir / ("out" + output.suffix);
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(testing::readFile(path), payloadsAt(layout, c.image, output.sectorAt)) << path;
    }
}

// Trailing fields are positional: method, then autoEnding, then single. With auto ending a track
// change ends the run before the changed sector, which starts the next run. Runs of a track met
// again are appended to that track's file.
INSTANTIATE_TEST_SUITE_P(
    Images, Scan,
    ::testing::Values(ScanCase{"LastTwoSectorsMakeARun",
                               image2352({plain, start, end}),
                               {runLines(1, S, 3 * S)},
                               {{"-1.mpg", {S, 2 * S}}}},
                      ScanCase{"EndTagEndsRunAndSearchGoesOn",
                               image2352({start, plain, end, plain, plain}),
                               {runLines(1, 0, 3 * S)},
                               {{"-1.mpg", {0, S, 2 * S}}}},
                      ScanCase{"StartSectorOwnEndTagDoesNotEndIt",
                               image2352({{.start = true, .end = true}, plain, end, plain}),
                               {runLines(1, 0, 3 * S)},
                               {{"-1.mpg", {0, S, 2 * S}}}},
                      ScanCase{"StartInLastSectorIsARunOfOne",
                               image2352({plain, plain, start}),
                               {runLines(1, 2 * S, 3 * S)},
                               {{"-1.mpg", {2 * S}}}},
                      ScanCase{"RunReachingEndOfInputKeepsLastSector",
                               image2352({start, plain, plain}),
                               {runLines(1, 0, 3 * S)},
                               {{"-1.mpg", {0, S, 2 * S}}}},
                      ScanCase{"PartialTailIsNeverRead",
                               image2352({start, plain}, 100),
                               {runLines(1, 0, 2 * S)},
                               {{"-1.mpg", {0, S}}}},
                      ScanCase{"NoStartTagCreatesNoOutput", image2352({plain, end, plain}), {}, {}},
                      ScanCase{"InputShorterThanASector", image2352({}, 2351), {}, {}},
                      ScanCase{"TrackNumberIsUnsigned",
                               image2352({startOf(200), endOf(200)}),
                               {runLines(200, 0, 2 * S)},
                               {{"-200.mpg", {0, S}}}},
                      ScanCase{"AutoEndingEndsRunAtTrackChange",
                               image2352({start, of(2), end, plain, plain}),
                               {runLines(1, 0, S)},
                               {{"-1.mpg", {0}}},
                               0,
                               true},
                      ScanCase{"AutoEndingHandsTheChangedSectorToTheNextRun",
                               image2352({startOf(1), startOf(2), endOf(2), plain}),
                               {runLines(1, 0, S), runLines(2, S, 3 * S)},
                               {{"-1.mpg", {0}}, {"-2.mpg", {S, 2 * S}}},
                               0,
                               true},
                      ScanCase{"AutoEndingTestsEndTagBeforeTrack",
                               image2352({startOf(1), endOf(2), plain}),
                               {runLines(1, 0, 2 * S)},
                               {{"-1.mpg", {0, S}}},
                               0,
                               true},
                      ScanCase{"AutoEndingKeepsLastSectorAtEndOfInput",
                               image2352({start, plain, plain}),
                               {runLines(1, 0, 3 * S)},
                               {{"-1.mpg", {0, S, 2 * S}}},
                               0,
                               true},
                      ScanCase{"SingleOutputKeepsEveryRunInOrder",
                               image2352({startOf(1), endOf(1), plain, startOf(2), endOf(2)}),
                               {runLines(1, 0, 2 * S), runLines(2, 3 * S, 5 * S)},
                               {{".mpg", {0, S, 3 * S, 4 * S}}},
                               0,
                               false,
                               true},
                      ScanCase{"SameTrackTwiceIsAppended",
                               image2352({start, end, plain, start, end}),
                               {runLines(1, 0, 2 * S), runLines(1, 3 * S, 5 * S)},
                               {{"-1.mpg", {0, S, 3 * S, 4 * S}}}},
                      ScanCase{"RiffHeaderIsSkippedAndFirstSectorTested",
                               testing::withRiffHeader(image2352({start, end})),
                               {runLines(1, H, H + 2 * S)},
                               {{".mpg", {H, H + S}}},
                               0,
                               false,
                               true},
                      ScanCase{
                          "JoinedDatFilesSkipEveryHeader",
                          joined(testing::withRiffHeader(image2352({start, end})),
                                 testing::withRiffHeader(image2352({plain, startOf(2), endOf(2)}))),
                          {runLines(1, H, H + 2 * S), runLines(2, 2 * H + 3 * S, 2 * H + 5 * S)},
                          {{".mpg", {H, H + S, 2 * H + 3 * S, 2 * H + 4 * S}}},
                          0,
                          false,
                          true},
                      ScanCase{"RunAcrossManyBlocks",
                 image2352(longRun(100, 700, 50)),
                 {runLines(1, 100 * S, 800 * S)},
                 {{"-1.mpg", offsets(100 * S, 700)}}},
        ScanCase{"RunAcrossManyBlocksBehindAHeader",
                 testing::withRiffHeader(image2352(longRun(300, 400, 3))),
                 {runLines(1, H + 300 * S, H + 700 * S)},
                 {{".mpg", offsets(H + 300 * S, 400)}},
                 0,
                 false,
                 true},
        // The second header lies inside a block read ahead on the first file's sector grid:
        // the scan goes on from right behind the header, not from that block.
        ScanCase{"JoinedDatFilesAcrossBlocks",
                 joined(testing::withRiffHeader(image2352(longRun(10, 300, 5))),
                        testing::withRiffHeader(image2352(longRun(2, 400, 1)))),
                 {runLines(1, H + 10 * S, H + 310 * S),
                  runLines(1, 2 * H + 317 * S, 2 * H + 717 * S)},
                 {{".mpg", [] {
                       // The first file holds 10 + 300 + 5 = 315 sectors. The second run starts at
                       // sector 2 of the second file, behind both headers, at 2 * H + 317 * S.
                       // Neither image names a track, so both runs are track 1 in the one .mpg.
                       auto all = offsets(H + 10 * S, 300);
                       const auto second = offsets(2 * H + 317 * S, 400);
                       all.insert(all.end(), second.begin(), second.end());
                       return all;
                   }()}},
                 0,
                 false,
                 true},
        ScanCase{"SvcdTracksAreNumberedInDiscOrder",
                 image2352({plain, svcdStart, plain, svcdLast, svcdStart, svcdLast, plain}),
                 {runLines(1, S, 4 * S), runLines(2, 4 * S, 6 * S)},
                 {{"-1.mpg", {S, 2 * S, 3 * S}}, {"-2.mpg", {4 * S, 5 * S}}}},
        ScanCase{"SvcdStreamRestartInsideATrackIsAppended",
                 image2352({svcdStart, end, svcdStart, svcdLast, svcdStart, end}),
                 {runLines(1, 0, 2 * S), runLines(1, 2 * S, 4 * S), runLines(2, 4 * S, 6 * S)},
                 {{"-1.mpg", {0, S, 2 * S, 3 * S}}, {"-2.mpg", {4 * S, 5 * S}}}},
        ScanCase{"SvcdEndOfFileOnADamagedSectorEndsNoTrack",
                 image2352({svcdStart, {.end = true, .endOfFile = true, .edc = testing::Edc::wrong},
                            svcdStart, end}),
                 {damagedRunLines(1, 0, 2 * S, 1, S), runLines(1, 2 * S, 4 * S)},
                 {{"-1.mpg", {0, S, 2 * S, 3 * S}}}},
        ScanCase{"SvcdNumbersGoOnAcrossVcdRuns",
                 image2352({svcdStart, svcdLast, startOf(7), endOf(7), svcdStart, end}),
                 {runLines(1, 0, 2 * S), runLines(7, 2 * S, 4 * S), runLines(2, 4 * S, 6 * S)},
                 {{"-1.mpg", {0, S}}, {"-7.mpg", {2 * S, 3 * S}}, {"-2.mpg", {4 * S, 5 * S}}}},
        // A start sector's own end-of-file mark counts for the next start only, whether the
        // search finds it or a run under Auto Ending hands it over.
        ScanCase{"SvcdStartFoundBySearchKeepsTheTrackDespiteItsEndOfFile",
                 image2352({svcdStart, end, svcdStartOf2WithEndOfFile, endOf(2), svcdStart, end}),
                 {runLines(1, 0, 2 * S), runLines(1, 2 * S, 4 * S), runLines(2, 4 * S, 6 * S)},
                 {{"-1.mpg", {0, S, 2 * S, 3 * S}}, {"-2.mpg", {4 * S, 5 * S}}},
                 0,
                 true},
        ScanCase{"SvcdStartHandedOverKeepsTheTrackDespiteItsEndOfFile",
                 image2352({svcdStart, plain, svcdStartOf2WithEndOfFile, endOf(2), svcdStart, end}),
                 {runLines(1, 0, 2 * S), runLines(1, 2 * S, 4 * S), runLines(2, 4 * S, 6 * S)},
                 {{"-1.mpg", {0, S, 2 * S, 3 * S}}, {"-2.mpg", {4 * S, 5 * S}}},
                 0,
                 true},
        ScanCase{"AutoEndingDropsEmptySectorsBeforeATrackChange",
                 image2352({start, plain, empty, empty, of(2), plain}),
                 {runLines(1, 0, 2 * S)},
                 {{"-1.mpg", {0, S}}},
                 0,
                 true},
        ScanCase{"AutoEndingDropsEmptySectorsAtTheEndOfTheInput",
                 image2352({start, plain, empty, empty}),
                 {runLines(1, 0, 2 * S)},
                 {{"-1.mpg", {0, S}}},
                 0,
                 true},
        ScanCase{"AutoEndingWritesInnerEmptySectorsInPlace",
                 image2352({start, empty, empty, plain, end}),
                 {runLines(1, 0, 5 * S)},
                 {{"-1.mpg", {0, S, 2 * S, 3 * S, 4 * S}}},
                 0,
                 true},
        ScanCase{"WithoutAutoEndingEmptySectorsAreWritten",
                 image2352({start, plain, empty, empty}),
                 {runLines(1, 0, 4 * S)},
                 {{"-1.mpg", {0, S, 2 * S, 3 * S}}}},
        ScanCase{"ZeroedSectorStaysInPlaceAndIsReported",
                 image2352({start, plain, zeroed, zeroed, plain, end}),
                 {damagedRunLines(1, 0, 6 * S, 2, 2 * S)},
                 {{"-1.mpg", offsets(0, 6)}},
                 0,
                 true},
        ScanCase{"ZeroedSectorsAtTheEndAreNotWrittenNorCounted",
                 image2352({start, badEdc, plain, zeroed, zeroed}),
                 {damagedRunLines(1, 0, 3 * S, 1, S)},
                 {{"-1.mpg", offsets(0, 3)}},
                 0,
                 true},
        ScanCase{"DamagedSectorDoesNotEndARunByItsTrack",
                 image2352({start, {.track = 9, .edc = testing::Edc::wrong}, plain, end}),
                 {damagedRunLines(1, 0, 4 * S, 1, S)},
                 {{"-1.mpg", offsets(0, 4)}},
                 0,
                 true},
        ScanCase{"DamagedStartSectorIsCounted",
                 image2352({plain, {.start = true, .edc = testing::Edc::wrong}, badEdc, end}),
                 {damagedRunLines(1, S, 4 * S, 2, S)},
                 {{"-1.mpg", {S, 2 * S, 3 * S}}}},
        ScanCase{"ZeroedSectorIn2336",
                 testing::buildImage(kLayout2336, {start, zeroed, end}),
                 {damagedRunLines(1, 0, 3 * 2336, 1, 2336)},
                 {{"-1.mpg", {0, 2336, 2 * 2336}}},
                 1,
                 true},
        ScanCase{"Layout2336",
                               testing::buildImage(kLayout2336, {plain, start, plain, end, plain}),
                               {runLines(1, 2336, 4 * 2336)},
                               {{"-1.mpg", {2336, 2 * 2336, 3 * 2336}}},
                               1}),
    [](const auto& info) { return std::string(info.param.name); });

// The track number is padded to two places and grows to three for 200. The offsets are padded to a
// fixed width, and 5000000000, which does not fit in 32 bits, still prints in full.
TEST(LogLines, FieldWidthsAndLargeOffsets) {
    EXPECT_EQ(setupLine("/vcd.bin", "2352B/Sector"), "Processing /vcd.bin using 2352B/Sector");
    EXPECT_EQ(trackLine(7), "--- Track  7 ---");
    EXPECT_EQ(trackLine(200), "--- Track 200 ---");
    EXPECT_EQ(beginLine(2352), "> MPEG data Begin at      2352 Bytes");
    EXPECT_EQ(endLine(7056), "> MPEG data End at          7056 Bytes");
    EXPECT_EQ(beginLine(5'000'000'000), "> MPEG data Begin at 5000000000 Bytes");
    EXPECT_EQ(endLine(5'000'000'000), "> MPEG data End at    5000000000 Bytes");
}

// Play times are counted in kClockHz ticks. 3725 seconds prints as 01:02:05, and the extra 899
// ticks show as .01. The frame rate 30000/1001 prints as 29.97, and a still prints no rate or
// time.
TEST(LogLines, StreamFactsInTheirOneForm) {
    using Kind = StreamFacts::Kind;
    const StreamFacts video{.kind = Kind::video,
                            .mpegVersion = 1,
                            .width = 352,
                            .height = 240,
                            .frameRate = {30000, 1001},
                            .playTime = PlayTime{kClockHz * 3725 + 899}};
    EXPECT_EQ(factsLine(video), "> Video: MPEG-1 352x240, 29.97 fps, 01:02:05.01");
    const StreamFacts still{
        .kind = Kind::still, .mpegVersion = 2, .width = 704, .height = 576, .frameRate = {25, 1}};
    EXPECT_EQ(factsLine(still), "> Video: MPEG-2 704x576, still");
    const StreamFacts audio{.kind = Kind::audioOnly, .playTime = PlayTime{kClockHz * 2 - 450}};
    EXPECT_EQ(factsLine(audio), "> Audio only, 00:00:02.00") << "rounded to the hundredth";
    // Facts left at their defaults give no line at all.
    EXPECT_EQ(factsLine(StreamFacts{}), std::nullopt);
    EXPECT_EQ(chaptersLine({PlayTime{0}, PlayTime{kClockHz * 61 / 2}}),
              "> Chapters: 00:00:00.00, 00:00:30.50");
    // Given a play time, the damage line adds how far into the run the first damaged sector lies;
    // without one, that part is left out.
    EXPECT_EQ(damageLine(4, 1152480, PlayTime{kClockHz / 10}),
              "> Damaged sectors: 4, the first at 1152480 Bytes, 00:00:00.10 into the run");
    EXPECT_EQ(damageLine(1, 2352), "> Damaged sectors: 1, the first at 2352 Bytes");
}

// out-1.mpg starts with ten payloads of 0xEE, yet afterwards it holds only the run's two payloads:
// the first write to an output file replaces its content rather than appending to it.
TEST(Scan, ExistingOutputIsTruncatedOnFirstUse) {
    TempDir dir;
    const Bytes image = image2352({start, end});
    testing::writeFile(dir / "image.bin", image);
    testing::writeFile(dir / "out-1.mpg", Bytes(10 * kPayloadSize, 0xEE));
    RecordingHost host;
    host.input = dir / "image.bin";
    host.base = dir / "out";
    host.scan(kLayout2352);
    EXPECT_EQ(testing::readFile(dir / "out-1.mpg"), payloadsAt(kLayout2352, image, {0, S}));
}

// The host is asked before a file that was there before the scan is replaced; a file the scan
// wrote itself is appended to without asking. A refusal ends the scan before the run's first
// line and leaves every file as it was.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    // Joins the groups of log lines in the order given, so a case can state run lines and
    // kFinishedLine as one expected log.
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// runsCopied is the number of runs the outcome records as copied. log leaves out the set-up line,
// and it ends without kFinishedLine when a refusal stops the scan.
struct ReplaceCase {
    const char* name;
    std::vector<SectorShape> sectors;
    std::vector<unsigned> existing; // tracks whose output is there before the scan
    bool agree;
    std::vector<unsigned> asked; // the tracks whose output the host was asked about
    std::size_t runsCopied;
    std::vector<std::string> log; // after the set-up line
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

class Replace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(Replace, OnlyWhenTheHostAgrees) {
    const ReplaceCase& c = GetParam();
    TempDir dir;
    const Bytes image = image2352(c.sectors);
    testing::writeFile(dir / "image.bin", image);
    // One file per track under the base "out", the same path the host is asked about.
    const auto outputOf = [&](unsigned track) {
        return dir / ("out-" + std::to_string(track) + ".mpg");
    };
    // 100 bytes of 0xEE, not a whole number of payloads, so a file kept after a refusal is told
    // apart from anything the scan writes.
    const Bytes before(100, 0xEE);
    for (const unsigned track : c.existing)
        testing::writeFile(outputOf(track), before);
    RecordingHost host;
    host.input = dir / "image.bin";
    host.base = dir / "out";
    // Gives the same answer to every question whatever the path, so one refusal is enough to end
    // the scan.
    host.replaceAnswer = [&](const std::string&) {
        return c.agree ? ReplaceAnswer::replace : ReplaceAnswer::keep;
    };
    host.scan(kLayout2352);
    std::vector<std::string> asked;
    for (const unsigned track : c.asked)
        asked.push_back(outputOf(track));
    // replaceAsked lists the asked paths in order. A file the scan wrote itself earlier in the run
    // must not appear in it again.
    EXPECT_EQ(host.replaceAsked, asked);
    EXPECT_EQ(host.outcome.runs.size(), c.runsCopied);
    // Skips the set-up line, which every case shares.
    EXPECT_EQ(std::vector<std::string>(host.log.begin() + 1, host.log.end()), c.log);
    // A refusal needs both a "keep" answer and a question actually asked; with no file there
    // beforehand, "keep" is never used.
    const bool refused = !c.agree && !c.asked.empty();
    EXPECT_EQ(host.outcome.declined(), refused);
    if (refused) {
        // keptFile names the last file asked about, and its old bytes must be untouched.
        EXPECT_EQ(host.outcome.keptFile, outputOf(c.asked.back()));
        EXPECT_EQ(testing::readFile(outputOf(c.asked.back())), before);
    }
}

// In "Refused" the log holds nothing after the set-up line, not even kFinishedLine. In
// "RefusedAtTheSecondRun" track 1 is copied and logged before the question about out-2.mpg ends
// the scan.
INSTANTIATE_TEST_SUITE_P(
    ExistingFiles, Replace,
    ::testing::Values(
        ReplaceCase{"Agreed",
                    {start, end},
                    {1},
                    true,
                    {1},
                    1,
                    joined({runLines(1, 0, 2 * S), {kFinishedLine}})},
        ReplaceCase{"Refused", {start, end}, {1}, false, {1}, 0, {}},
        ReplaceCase{"RefusedAtTheSecondRun",
                    {startOf(1), endOf(1), startOf(2), endOf(2)},
                    {2},
                    false,
                    {2},
                    1,
                    runLines(1, 0, 2 * S)},
        ReplaceCase{"NewFilesNeedNoQuestion",
                    {startOf(1), endOf(1), startOf(2), endOf(2)},
                    {},
                    false,
                    {},
                    2,
                    joined({runLines(1, 0, 2 * S), runLines(2, 2 * S, 4 * S), {kFinishedLine}})},
        // A track met twice goes to one file: asked before the first run only.
        ReplaceCase{"ItsOwnFileIsAppendedTo",
                    {start, end, start, end},
                    {1},
                    true,
                    {1},
                    2,
                    joined({runLines(1, 0, 2 * S), runLines(1, 2 * S, 4 * S), {kFinishedLine}})}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarnwick
