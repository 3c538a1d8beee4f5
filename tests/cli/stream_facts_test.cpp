// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The facts lines on every authored disc agree with what ffprobe says of each run's bytes:
// picture size, frame rate, play time (within 0.1 s), stills, audio alone, where the first
// damaged sector plays (within half a second), and where chapters begin.
#include "child_process.h"
#include "cli_under_test.h"
#include "ffprobe.h"
#include "image_builder.h"
#include "recording_host.h"
#include "report_checks.h"
#include "scan/target_scan.h"
#include "source/file_source.h"
#include "temp_dir.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <map>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::number;
using testing::TempDir;

using testing::kCli;
using testing::kDiscs;

// The facts line prints play time in hundredths of a second (as in 00:00:00.96), so rounding alone
// can shift it by up to 0.005 s on top of the 0.1 s allowed.
constexpr double kPlayTimeTolerance = 0.1 + 0.005; // and the line's rounding
// Same rounding allowance added to the half second by which the logged damage time may differ from
// ffprobe's.
constexpr double kDamageTolerance = 0.5 + 0.005;

// One run as the log shows it: begin and end are byte offsets into the input, and for an item the
// item number is kept in track.
struct LoggedRun {
    bool item = false; // a segment item of the disc's first track
    unsigned track = 0;
    std::int64_t begin = 0, end = 0;
    std::string facts;
    std::string damage;
};

// The runs of a log; the sector size from its set-up line.
std::vector<LoggedRun> loggedRuns(const std::vector<std::string>& log, std::int64_t& sectorSize) {
    std::vector<LoggedRun> runs;
    // Lines are sorted by prefix: a Track or Item header opens a new run, and the Begin, End,
    // facts and damage lines that follow fill in the latest run; anything before the first header
    // is skipped.
    for (const std::string& line : log) {
        LoggedRun run;
        // %*s skips the input path as one word, and the number after "using" is read as the sector
        // size, so the set-up line counts as no run.
        if (std::sscanf(line.c_str(), "Processing %*s using %" SCNd64, &sectorSize) == 1)
            continue;
        // A Track header and an Item header both push a fresh run; only the Item branch sets item,
        // which later picks the itemNNNN file name.
        if (std::sscanf(line.c_str(), "--- Track %u ---", &run.track) == 1)
            runs.push_back(run);
        else if (std::sscanf(line.c_str(), "--- Item %u ---", &run.track) == 1) {
            run.item = true;
            runs.push_back(run);
        } else if (runs.empty())
            continue;
        else if (line.rfind("> MPEG data Begin at", 0) == 0)
            std::sscanf(line.c_str(), "> MPEG data Begin at %" SCNd64, &runs.back().begin);
        else if (line.rfind("> MPEG data End at", 0) == 0)
            std::sscanf(line.c_str(), "> MPEG data End at %" SCNd64, &runs.back().end);
        else if (line.rfind("> Video: ", 0) == 0 || line.rfind("> Audio only, ", 0) == 0)
            runs.back().facts = line;
        else if (line.rfind("> Damaged sectors: ", 0) == 0)
            runs.back().damage = line;
    }
    // A run whose Begin or End line never came keeps 0 there.
    return runs;
}

// Turns the h:m:s fields of a log time into seconds, e.g. 0, 0, 0.96 gives 0.96.
double seconds(unsigned h, unsigned m, double s) {
    return h * 3600.0 + m * 60.0 + s;
}

// Maps ffprobe's r_frame_rate fraction to the label the facts line prints; an unknown rate comes
// back as "?" plus the fraction, which matches no label, so the comparison fails and shows the
// rate.
std::string frameRateLabel(const std::string& ffprobeRate) {
    static const std::map<std::string, std::string> kLabels{
        {"24000/1001", "23.976"}, {"24/1", "24"}, {"25/1", "25"},          {"30000/1001", "29.97"},
        {"30/1", "30"},           {"50/1", "50"}, {"60000/1001", "59.94"}, {"60/1", "60"}};
    const auto found = kLabels.find(ffprobeRate);
    return found == kLabels.end() ? "?" + ffprobeRate : found->second;
}

// The line's audio part ("; audio: MPEG-1 Layer II 44100 Hz 224 kb/s stereo, ...") against
// ffprobe's audio streams, in order: layer, sample rate, bit rate, one channel or two.
void expectAudioAgrees(const std::string& line, const testing::Probe& probe) {
    // ffprobe's audio streams, kept in its order so the i-th label is checked against the i-th
    // stream.
    std::vector<const testing::ProbeFields*> streams;
    for (const testing::ProbeFields& stream : probe.streams)
        if (stream.count("codec_type") && stream.at("codec_type") == "audio")
            streams.push_back(&stream);
    const std::size_t part = line.find("; audio: ");
    std::vector<std::string> labels;
    // Parsing starts 9 characters on, just past "; audio: "; without that part it starts at the
    // line's end and takes no labels, so ffprobe must then report no audio.
    for (std::size_t at = part == std::string::npos ? line.size() : part + 9; at < line.size();) {
        // Each label runs to the next ", " or the line's end; stepping 2 past that end lands
        // beyond the line and stops the loop, so "A mono, B mono" gives two labels.
        const std::size_t end = std::min(line.find(", ", at), line.size());
        labels.push_back(line.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(labels.size(), streams.size()) << line;
    // The Roman layer in the label names the codec ffprobe reports.
    static const std::map<std::string, std::string> kCodecOfLayer{
        {"I", "mp1"}, {"II", "mp2"}, {"III", "mp3"}};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Sized for the %3s and %15[a-z ] conversions; the channel set allows spaces so "dual
        // channel" is read whole.
        char layer[4] = {}, channels[16] = {};
        unsigned version = 0, rate = 0, kbps = 0;
        ASSERT_EQ(std::sscanf(labels[i].c_str(), "MPEG-%u Layer %3s %u Hz %u kb/s %15[a-z ]",
                              &version, layer, &rate, &kbps, channels),
                  5)
            << labels[i];
        const testing::ProbeFields& stream = *streams[i];
        EXPECT_EQ(stream.at("codec_name"), kCodecOfLayer.at(layer)) << labels[i];
        EXPECT_EQ(stream.at("sample_rate"), std::to_string(rate)) << labels[i];
        // ffprobe gives bits per second, the label kb/s: 224 must match "224000".
        EXPECT_EQ(stream.at("bit_rate"), std::to_string(kbps * 1000)) << labels[i];
        // Any channel label but mono expects two channels, so stereo and dual channel both do.
        EXPECT_EQ(stream.at("channels"), std::string(channels) == "mono" ? "1" : "2") << labels[i];
    }
}

// The facts line against ffprobe's view of the run's bytes.
void expectFactsAgree(const std::string& line, const testing::Probe& probe) {
    // Audio is checked first, for audio-only and video lines alike.
    expectAudioAgrees(line, probe);
    const testing::ProbeFields* video = probe.firstOf("video");
    const testing::ProbeFields* audio = probe.firstOf("audio");
    unsigned version = 0, width = 0, height = 0, h = 0, m = 0;
    double s = 0;
    char rate[16] = {};
    // An audio-only line must come with no video stream, and its time is checked against the audio
    // stream's duration.
    if (std::sscanf(line.c_str(), "> Audio only, %u:%u:%lf", &h, &m, &s) == 3) {
        EXPECT_EQ(video, nullptr);
        ASSERT_NE(audio, nullptr);
        EXPECT_NEAR(seconds(h, m, s), number(*audio, "duration"), kPlayTimeTolerance);
        return;
    }
    // The rate token stops at a space or comma: "25" from "25 fps, ..." or "still".
    ASSERT_EQ(std::sscanf(line.c_str(), "> Video: MPEG-%u %ux%u, %15[^ ,]", &version, &width,
                          &height, rate),
              4)
        << line;
    ASSERT_NE(video, nullptr) << line;
    EXPECT_EQ(video->at("codec_name"), "mpeg" + std::to_string(version) + "video");
    EXPECT_EQ(video->at("width"), std::to_string(width));
    EXPECT_EQ(video->at("height"), std::to_string(height));
    // A still shows no rate or time to check, only that exactly one picture was read.
    if (std::string(rate) == "still") {
        EXPECT_EQ(video->at("nb_read_frames"), "1") << line;
        return;
    }
    EXPECT_NE(video->at("nb_read_frames"), "1") << line;
    EXPECT_EQ(frameRateLabel(video->at("r_frame_rate")), rate);
    // %*[^,] skips the codec and size and %*s the rate number, leaving the time after "fps, ".
    ASSERT_EQ(std::sscanf(line.c_str(), "> Video: %*[^,], %*s fps, %u:%u:%lf", &h, &m, &s), 3)
        << line;
    EXPECT_NEAR(seconds(h, m, s), number(*video, "duration"), kPlayTimeTolerance) << line;
}

// The damaged sector plays where the last picture begun before it does, by ffprobe's packets.
void expectDamageTimeAgrees(const std::string& line, std::int64_t firstDamagedInRun,
                            const testing::Probe& probe) {
    unsigned h = 0, m = 0;
    double s = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "> Damaged sectors: %*d, the first at %*d Bytes, %u:%u:%lf",
                          &h, &m, &s),
              3)
        << line;
    // The run's sectors are written as kPayloadSize bytes each, so sector n of the run starts at n
    // times the payload size in the written bytes.
    const std::int64_t damagedByte = firstDamagedInRun * static_cast<std::int64_t>(kPayloadSize);
    // Times are taken relative to the first video start, as the log counts them from the run's
    // start.
    const double start = number(*probe.firstOf("video"), "start_time");
    double expected = 0;
    // The last listed packet placed before the damaged byte, with a known decode time, gives the
    // expected time; packets without dts_time are passed over.
    for (const testing::ProbeFields& packet : probe.videoPackets)
        if (number(packet, "pos") < static_cast<double>(damagedByte) &&
            !std::isnan(number(packet, "dts_time")))
            expected = number(packet, "dts_time") - start;
    // A picture decoded before the video start would give a negative time; the log can show no
    // less than zero.
    EXPECT_NEAR(seconds(h, m, s), std::max(expected, 0.0), kDamageTolerance) << line;
}

// runs is the number of runs the log must list for the image.
struct FactsDiscCase {
    const char* name;
    std::vector<std::string> options;
    const char* image;
    std::size_t runs;
};

void PrintTo(const FactsDiscCase& c, std::ostream* os) {
    *os << c.name;
}

class FactsDisc : public ::testing::TestWithParam<FactsDiscCase> {};

TEST_P(FactsDisc, AgreeWithFfprobeOnEachRun) {
    const FactsDiscCase& c = GetParam();
    TempDir dir;
    std::vector<std::string> args = c.options;
    const std::string input = kDiscs + "/" + c.image;
    // Options first, then the input and the output base that every file name below starts from.
    args.insert(args.end(), {input, "-o", dir / "movie"});
    const testing::Finished done = testing::runToEnd(kCli, args);
    ASSERT_EQ(done.status, 0) << done.err;
    std::int64_t sectorSize = 0;
    const std::vector<LoggedRun> runs = loggedRuns(testing::lines(done.out), sectorSize);
    ASSERT_EQ(runs.size(), c.runs) << done.out;
    // The set-up line must have given the sector size, which the byte lengths below divide by.
    ASSERT_GT(sectorSize, 0);

    // Runs under one name were appended to one file: each run's bytes follow the earlier ones'.
    std::map<std::string, std::size_t> usedOf;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const LoggedRun& run = runs[i];
        SCOPED_TRACE("run " + std::to_string(i + 1) + ": " + run.facts);
        char item[16];
        // Item numbers are padded to four digits, e.g. 7 gives item0007.
        std::snprintf(item, sizeof item, "item%04u", run.track);
        // A .DAT input writes a single movie.mpg; items and tracks each get a file named by their
        // number.
        const std::string name = std::string(c.image).ends_with(".DAT") ? "movie.mpg"
                                 : run.item ? "movie-" + std::string(item) + ".mpg"
                                            : "movie-" + std::to_string(run.track) + ".mpg";
        const Bytes file = testing::readFile(dir / name);
        // Input span in sectors times the payload per sector, e.g. 100 sectors of 2352 bytes
        // written as 100 payloads.
        const auto size =
            static_cast<std::size_t>((run.end - run.begin) / sectorSize) * kPayloadSize;
        // Offset reached so far in this file; it starts at 0 the first time a name is seen.
        std::size_t& used = usedOf[name];
        ASSERT_LE(used + size, file.size());
        // Each run's bytes go to their own file so ffprobe measures that run alone.
        const std::string slice = dir / ("run-" + std::to_string(i) + ".mpg");
        testing::writeFile(slice, Bytes(file.begin() + static_cast<std::ptrdiff_t>(used),
                                        file.begin() + static_cast<std::ptrdiff_t>(used + size)));
        used += size;

        const testing::Probe probe = testing::probe(slice);
        ASSERT_FALSE(run.facts.empty()) << "every authored run shows something";
        expectFactsAgree(run.facts, probe);
        if (!run.damage.empty()) {
            std::int64_t firstAt = 0;
            ASSERT_EQ(std::sscanf(run.damage.c_str(),
                                  "> Damaged sectors: %*d, the first at %" SCNd64, &firstAt),
                      1);
            // The damage line's byte offset becomes a sector index counted from the run's Begin.
            expectDamageTimeAgrees(run.damage, (firstAt - run.begin) / sectorSize, probe);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Discs, FactsDisc,
    ::testing::Values(
        FactsDiscCase{"VcdPal", {}, "disc.bin", 2},
        FactsDiscCase{"VcdPal2336", {"--method=2336"}, "disc2336.bin", 2},
        FactsDiscCase{"VcdPalDat", {}, "AVSEQ01.DAT", 1},
        FactsDiscCase{"VcdxCueSheet", {}, "vcdx.cue", 2},
        FactsDiscCase{"VcdNtsc", {}, "ntsc.bin", 2},
        FactsDiscCase{"Vcd11", {"--auto-ending"}, "vcd11.bin", 2},
        FactsDiscCase{"Svcd", {}, "svcd.bin", 2},
        FactsDiscCase{"Svcd2336", {"--method=2336"}, "svcd2336.bin", 2},
        FactsDiscCase{"FfmpegVcd", {"--auto-ending"}, "ffmpeg-vcd.bin", 2},
        // The disc's tables end each track without Auto Ending too.
        FactsDiscCase{"FfmpegVcdWithoutAutoEnding", {}, "ffmpeg-vcd.bin", 2},
        FactsDiscCase{"FfmpegSvcd", {"--auto-ending"}, "ffmpeg-svcd.bin", 2},
        FactsDiscCase{"FfmpegDat", {"--auto-ending"}, "FFSEQ01.DAT", 1},
        FactsDiscCase{"Damaged", {}, "damaged.bin", 2},
        FactsDiscCase{"Damaged2336", {"--method=2336", "--auto-ending"}, "damaged2336.bin", 2},
        // Two stills (704x576 and 352x288) as items, each in its own file, and a sequence.
        FactsDiscCase{"VcdStills", {}, "stills-vcd.bin", 3},
        // A still, audio alone, and a sequence.
        FactsDiscCase{"SvcdStillAndAudio", {}, "stills-svcd.bin", 3},
        // Dual-channel audio, as karaoke discs carry it, and two audio streams.
        FactsDiscCase{"Karaoke", {}, "karaoke.bin", 1},
        FactsDiscCase{"Bilingual", {}, "bilingual.bin", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// What ffprobe does not tell: the karaoke stream's two channels are dual, not stereo. The report
// lists every audio stream as the log does.
TEST(AudioFacts, DualChannelAndTwoStreamsInTheLogAndTheReport) {
    // Expected audio of one disc: the log's audio tail and, per report stream, bit rate in kb/s
    // and channel label.
    struct Case {
        const char* image;
        const char* audio;
        std::vector<std::pair<int, const char*>> streams; // bit rate, channels
    };
    for (const Case& c : {Case{"karaoke.bin",
                               "; audio: MPEG-1 Layer II 44100 Hz 224 kb/s dual channel",
                               {{224, "dual channel"}}},
                          Case{"bilingual.bin",
                               "; audio: MPEG-1 Layer II 44100 Hz 224 kb/s mono, MPEG-1 Layer II "
                               "44100 Hz 128 kb/s mono",
                               {{224, "mono"}, {128, "mono"}}}}) {
        SCOPED_TRACE(c.image);
        TempDir dir;
        // --report makes the tool write movie-report.json next to the outputs.
        const testing::Finished done =
            testing::runToEnd(kCli, {"--report", kDiscs + "/" + c.image, "-o", dir / "movie"});
        ASSERT_EQ(done.status, 0) << done.err;
        std::int64_t sectorSize = 0;
        const std::vector<LoggedRun> runs = loggedRuns(testing::lines(done.out), sectorSize);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_TRUE(runs[0].facts.ends_with(c.audio)) << runs[0].facts;
        const testing::Json report = testing::readReport(dir / "movie-report.json");
        const auto& audio = report["outputs"][0]["stream"]["audio"];
        ASSERT_EQ(audio.size(), c.streams.size());
        for (std::size_t i = 0; i < audio.size(); ++i) {
            // Stream ids are expected to rise from 0xC0 in the order the streams are listed.
            EXPECT_EQ(audio[i]["streamId"], 0xC0 + i);
            EXPECT_EQ(audio[i]["version"], "MPEG-1");
            EXPECT_EQ(audio[i]["layer"], 2);
            EXPECT_EQ(audio[i]["sampleRate"], 44100);
            EXPECT_EQ(audio[i]["bitRate"], c.streams[i].first);
            EXPECT_EQ(audio[i]["channels"], c.streams[i].second);
        }
        EXPECT_EQ(report["outputs"][0]["stream"]["subtitleStreams"], 0);
    }
}

// Entry points of a disc's ENTRIES table, given as input offsets: each chapter plays where
// ffprobe's first picture at or after its sector does.
TEST(Chapters, PlayWhereTheirFirstPicturesDo) {
    TempDir dir;
    const std::string image = kDiscs + "/ntsc.bin";
    // A first scan with no entries finds where track 2 begins, so the entries can be placed
    // against it.
    testing::RecordingHost plain;
    plain.input = image;
    plain.base = dir / "plain";
    plain.scan(kLayout2352);
    ASSERT_EQ(plain.outcome.runs.size(), 2u);
    const RunSummary track2 = plain.outcome.runs[1];
    // Entries sit 10 sectors before track 2 and 20 and 50 sectors into it, each S bytes long.
    constexpr std::int64_t S = testing::kRawSectorSize;
    // In the empty sectors in front of the stream, then 20 and 50 sectors into it.
    const std::vector<std::int64_t> entries{track2.begin - 10 * S, track2.begin + 20 * S,
                                            track2.begin + 50 * S};

    // The second scan calls scanTarget directly so the entries list can be passed in.
    testing::RecordingHost host;
    host.base = dir / "movie";
    ScanOutcome outcome;
    const ScanSettings settings = host.settings(kLayout2352);
    ScanSession session{.host = host, .settings = settings, .outcome = outcome, .layoutChoice = {}};
    FileSource source(image);
    ASSERT_TRUE(scanTarget(session, source, kLayout2352, 0, std::nullopt, entries));
    ASSERT_EQ(outcome.runs.size(), 2u);
    EXPECT_TRUE(outcome.runs[0].facts.chapters.empty()) << "the entries lie behind track 1";
    const std::vector<PlayTime> chapters = outcome.runs[1].facts.chapters;
    ASSERT_EQ(chapters.size(), 3u);

    const testing::Probe probe = testing::probe(dir / "movie-2.mpg");
    const double start = number(*probe.firstOf("video"), "start_time");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Sectors past the run's Begin times the payload give the byte in the written file; the
        // entry in front of the stream clamps to 0, so its chapter falls on the first picture, and
        // +20 sectors gives 20 payloads.
        const double entryByte =
            static_cast<double>(std::max<std::int64_t>(entries[i] - track2.begin, 0) / S *
                                static_cast<std::int64_t>(kPayloadSize));
        // The first packet at or past that byte sets the expected time, by presentation time here
        // rather than the decode time the damage check uses.
        double expected = -1;
        for (const testing::ProbeFields& packet : probe.videoPackets)
            if (number(packet, "pos") >= entryByte && expected < 0)
                expected = number(packet, "pts_time") - start;
        // Chapter times must be within 0.05 s of ffprobe's.
        EXPECT_NEAR(std::chrono::duration<double>(chapters[i]).count(), expected, 0.05) << i;
    }
    // The log must hold the chapters line chaptersLine builds, right after track 2's NTSC facts
    // line.
    const auto line = std::find(host.log.begin(), host.log.end(), chaptersLine(chapters));
    ASSERT_NE(line, host.log.end()) << "the chapters line follows the facts line";
    EXPECT_EQ((line - 1)->rfind("> Video: MPEG-1 352x240, 29.97 fps, ", 0), 0u);
}

} // namespace
} // namespace tarnwick
