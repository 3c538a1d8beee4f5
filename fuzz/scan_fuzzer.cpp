// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: whatever the bytes of an image, the scan ends, every output byte is a
// payload of the input, where the log says it is, and what the MPEG headers of a run tell stays
// within their fields' bounds.
//
// Input: one mode byte (bit 0: 2336-byte layout, bit 1: Auto Ending, bit 2: single output),
// then the image.
#include "fuzz_support.h"

#include "base/file_error.h"
#include "disc/sector_check.h"
#include "disc/sector_layout.h"
#include "disc/stream_start.h"
#include "mpeg/mpeg_headers.h"
#include "scan/log_lines.h"
#include "scan/output_names.h"
#include "scan/scan_input.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace tarnwick;
using namespace tarnwick::fuzz;

class FuzzHost : public ScanHost {
  public:
    FuzzHost() = default;

    std::vector<std::string> log;
    std::int64_t reads = 0;
    std::int64_t maximum = -1;
    std::int64_t lastPosition = 0;

    void setProgressMaximum(std::int64_t m) override { maximum = m; }
    void appendLog(const std::string& line) override { log.push_back(line); }
    RunState checkIn(const ScanProgress& progress) override {
        const std::int64_t p = progress.position;
        // A position may fall back by less than one 2352-byte sector from the last one reported,
        // and may never pass the maximum. Because maximum starts at -1, any check-in before
        // setProgressMaximum fails. For example, after 4704 only positions above 2352 pass.
        check(p > lastPosition - static_cast<std::int64_t>(kLayout2352.sectorSize) && p <= maximum,
              "progress within the input");
        lastPosition = p;
        ++reads;
        return rsRun;
    }
    // checkIn always answers rsRun, so the scan has no reason to wait; reaching this fails the
    // case.
    RunState waitWhilePaused() override { fail("waited although never paused"); }
};

// Offsets that are negative, or whose tag would run past the image, give false without touching
// bytes. With size 10 and a 4-byte tag, `at` 7 fails because 7 + 4 > 10.
bool tagAt(const std::uint8_t* image, std::size_t size, std::int64_t at, const Tag& tag) {
    return at >= 0 && static_cast<std::size_t>(at) + tag.size() <= size &&
           std::equal(tag.begin(), tag.end(), image + at);
}

// Run holds one run as read back from the log: its track, its byte offsets in the image, and its
// damage line's count and first offset, or -1 when no damage line was logged.
struct Run {
    unsigned track;
    std::int64_t begin, end;
    std::int64_t damaged = 0, firstDamagedAt = -1;
};

// What the headers of a run's bytes can tell, within the bounds of their fields.
void checkFacts(const RunSummary& summary) {
    const StreamFacts& facts = summary.facts;
    using Kind = StreamFacts::Kind;
    const bool video = facts.kind == Kind::video || facts.kind == Kind::still;
    // A run counts as video or a still exactly when the headers gave MPEG version 1 or 2.
    check(video == (facts.mpegVersion == 1 || facts.mpegVersion == 2), "MPEG-1 or 2 video");
    // Sizes must lie in 1..16383, and the frame rate must have a non-empty label.
    check(!video || (facts.width >= 1 && facts.width < 16384 && facts.height >= 1 &&
                     facts.height < 16384 && *frameRateLabel(facts.frameRate) != '\0'),
          "a picture size and frame rate the sequence header can give");
    check(video == (facts.pictures >= 1), "pictures only in video");
    check((facts.kind == Kind::still) == (facts.pictures == 1), "a still is one picture");
    // Each picture needs at least six of the run's written bytes, so a run of 60 bytes tells of at
    // most 10 pictures.
    check(facts.pictures <= summary.bytes() / 6, "a picture takes a start code and more");
    // Play time may reach the time-stamp modulus plus 2 * kClockHz, never more.
    check(facts.playTime.count() >= 0 && facts.playTime.count() <= kTimeStampModulus + 2 * kClockHz,
          "play time within the time stamps' range");
    check(facts.damageAt.empty() || facts.damageAt.size() == summary.damage.size(),
          "a play time or none for each range of damaged sectors");
    // Each damage range has at least one sector, and offsets rise strictly, so no range repeats or
    // goes backwards.
    for (std::size_t i = 0; i < summary.damage.size(); ++i)
        check(summary.damage[i].sectors >= 1 &&
                  (i == 0 || summary.damage[i].offset > summary.damage[i - 1].offset),
              "ranges of damaged sectors in input order");
    // An empty entry means no time is known for that range and always passes.
    for (const auto& at : facts.damageAt)
        check(!at || (at->count() >= 0 && *at <= facts.playTime), "damage plays inside the run");
    check(facts.kind != Kind::unknown || (facts.playTime.count() == 0 && !facts.firstDamageAt()),
          "nothing is said of a run whose headers tell nothing");
    check(facts.chapters.empty(), "no chapters without entry points");
}

// The log must be: set-up, then for each run its track, begin and end lines, the facts line
// when its headers tell what it shows and the damage line when it wrote damaged sectors, as the
// scan's outcome holds them; or the line that says why there are none; then "Finished".
std::vector<Run> runsOf(const std::vector<std::string>& log, const std::string& input,
                        const std::vector<RunSummary>& summaries) {
    check(log.size() >= 3, "set-up, runs or why there are none, and Finished");
    // The method label is taken from the line's own last word, so this checks that everything else
    // is what setupLine builds from the scanned path.
    check(log.front() == setupLine(input, log.front().substr(log.front().rfind(' ') + 1)),
          "set-up line first");
    check(log.back() == kFinishedLine, "Finished last");
    // nothingFoundLine("") gives the fixed start of that line; only a line beginning with it
    // counts.
    const std::string nothingFound = nothingFoundLine("");
    const bool foundNothing = log[log.size() - 2].rfind(nothingFound, 0) == 0;
    check(!foundNothing || log.size() == 3, "nothing found is said only when nothing was found");
    // runsEnd indexes "Finished", so run lines lie in [1, runsEnd).
    const std::size_t runsEnd = log.size() - 1;
    std::vector<Run> runs;
    // Each pass takes three to five lines: track, begin and end, then the optional facts and
    // damage lines.
    for (std::size_t i = 1; !foundNothing && i < runsEnd;) {
        check(i + 3 <= runsEnd, "whole runs in the log");
        check(runs.size() < summaries.size(), "a summary for every run logged");
        // Runs and summaries pair up by position, so the n-th logged run must be the n-th summary.
        const RunSummary& summary = summaries[runs.size()];
        Run run{};
        // sscanf ignores text after its pattern, so the whole line is also compared with trackLine
        // to reject extra text or other spacing.
        check(std::sscanf(log[i].c_str(), "--- Track %u ---", &run.track) == 1 &&
                  log[i] == trackLine(run.track),
              "track line");
        check(std::sscanf(log[i + 1].c_str(), "> MPEG data Begin at %" SCNd64 " Bytes",
                          &run.begin) == 1 &&
                  log[i + 1] == beginLine(run.begin),
              "begin line");
        check(std::sscanf(log[i + 2].c_str(), "> MPEG data End at %" SCNd64 " Bytes", &run.end) ==
                      1 &&
                  log[i + 2] == endLine(run.end),
              "end line");
        check(summary.number == run.track && summary.begin == run.begin && summary.end == run.end,
              "the summary is the run logged");
        checkFacts(summary);
        i += 3;
        // A facts line must appear exactly when factsLine has one for these facts.
        if (const auto facts = factsLine(summary.facts)) {
            check(i < runsEnd && log[i] == *facts, "facts line");
            ++i;
        }
        // A line that fails this pattern is not a damage line and is left for the next pass, where
        // it must then be a track line.
        if (i < runsEnd &&
            std::sscanf(log[i].c_str(),
                        "> Damaged sectors: %" SCNd64 ", the first at %" SCNd64 " Bytes",
                        &run.damaged, &run.firstDamagedAt) == 2) {
            check(log[i] ==
                      damageLine(run.damaged, run.firstDamagedAt, summary.facts.firstDamageAt()),
                  "damage line");
            ++i;
        }
        runs.push_back(run);
    }
    // Every summary must have been consumed by a logged run.
    check(runs.size() == summaries.size(), "every run in the outcome is logged");
    return runs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no mode byte to read.
    if (size == 0)
        return 0;
    // The layout and the SectorSize setting passed below both come from bit 0, so the check and
    // the scan read sectors alike.
    const SectorLayout& layout = kLayouts[data[0] & 1];
    const bool autoEnd = data[0] & 2;
    const bool single = data[0] & 4;
    const std::uint8_t* image = data + 1;
    const std::size_t imageSize = size - 1;
    const auto S = static_cast<std::int64_t>(layout.sectorSize);

    const ScratchFolder outputs("tarnwick-fuzz");
    const MemoryFile input(std::span(image, imageSize));
    const std::string base = (outputs.path() / "out").string();
    // A .DAT file's runs all go to one output: the name says so. The name lies in a folder of
    // its own, apart from the outputs.
    const ScratchFolder names("tarnwick-fuzz-name");
    // In single mode the image is scanned through a symlink named input.DAT, so the name decides
    // that all runs go to one output.
    const std::string scanned = single ? (names.path() / "input.DAT").string() : input.path();
    if (single)
        std::filesystem::create_symlink(input.path(), scanned);
    FuzzHost host;
    const ScanOutcome outcome = scanInput(
        {.input = scanned,
         .settings = {.sectorSize = (data[0] & 1) ? SectorSize::plain2336 : SectorSize::raw2352,
                      .autoEnding = autoEnd,
                      .outputBase = base}},
        host);
    // A failure fails the case with its message; a scan that ended any other way without finishing
    // fails with "stopped unasked".
    check(outcome.finished(), outcome.failure ? outcome.failure->what() : "stopped unasked");

    check(host.maximum == static_cast<std::int64_t>(imageSize), "progress maximum is the size");
    std::int64_t headers = 0;
    // Only layouts that skip RIFF headers get extra reads, one for each byte offset where the tag
    // appears.
    for (std::size_t at = 0; layout.skipsRiffHeader && at + 4 <= imageSize; ++at)
        headers += tagAt(image, imageSize, static_cast<std::int64_t>(at), RiffTag);
    // Reads are bounded by whole sectors plus those headers: 23530 bytes at 2352 per sector with
    // no tags allow 10.
    check(host.reads <= static_cast<std::int64_t>(imageSize) / S + headers, "the scan ends");

    // Rebuild every output from the log alone; the files must be exactly that.
    std::map<std::string, Bytes> expected;
    std::int64_t previousEnd = 0;
    const std::vector<RunSummary>& summaries = outcome.runs;
    const std::vector<Run> runs = runsOf(host.log, scanned, summaries);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        // Each sector written gives kPayloadSize bytes, so a run of 3 sectors counts 3 *
        // kPayloadSize.
        check(summaries[r].bytes() ==
                  (run.end - run.begin) / S * static_cast<std::int64_t>(kPayloadSize),
              "the summary counts the bytes written");
        check(summaries[r].output == outputName(base, single, static_cast<std::uint8_t>(run.track)),
              "the summary names the run's output");
        // Runs come in input order and never overlap; a run may begin exactly where the previous
        // one ended.
        check(run.begin >= previousEnd, "no sector written twice");
        check(run.begin < run.end && run.end <= static_cast<std::int64_t>(imageSize),
              "begin < end <= size");
        check((run.end - run.begin) % S == 0, "a run is whole sectors");
        // This is only used after begin and end are checked against the image size, so each span
        // lies within it.
        const auto sectorAt = [&](std::int64_t at) {
            return sectorOf(layout, std::span(image + at, layout.sectorSize));
        };
        const Sector first = sectorAt(run.begin);
        const StreamStart start = streamStartOf(first);
        check(start != StreamStart::none, "a run begins at a stream start");
        check(!layout.skipsRiffHeader || !tagAt(image, imageSize, run.begin, RiffTag),
              "a header is not a sector");
        // An SVCD start needs only a track from 1 up; any other start must log the first sector's
        // own track number.
        check(start == StreamStart::svcd ? run.track >= 1 : run.track == trackNumber(layout, first),
              "the track is the start sector's, or an SVCD's number");
        std::int64_t damaged = 0, firstDamagedAt = -1;
        // Damage is counted over every sector, the first and last included; the end-tag and track
        // checks cover only the inner sectors.
        for (std::int64_t at = run.begin; at < run.end; at += S) {
            const Sector sector = sectorAt(at);
            // The post-increment is 0 only for the first damaged sector, so its offset alone is
            // kept.
            if (isDamaged(layout, sector) && damaged++ == 0)
                firstDamagedAt = at;
            // A run's first sector starts it and its last may end it, so neither is held to the
            // inner rules.
            if (at == run.begin || at + S == run.end)
                continue;
            check(!hasEndTag(sector), "an end tag ends its run");
            // Under Auto Ending, a sound inner sector with a different track would have ended the
            // run before it.
            check(!autoEnd || isDamaged(layout, sector) ||
                      trackNumber(layout, sector) == trackNumber(layout, first),
                  "Auto Ending ends at a sound sector of another track");
        }
        check(damaged == run.damaged && (damaged == 0 || firstDamagedAt == run.firstDamagedAt),
              "the damage line counts the damaged sectors written");
        // A run of one sector is exempt, since its last sector is its start.
        check(!autoEnd || run.end - S == run.begin || !hasEmptyPayload(sectorAt(run.end - S)),
              "Auto Ending writes no empty sector at a run's end");
        // Runs that map to the same output name append to one expected file in log order.
        Bytes& file = expected[outputName(base, single, static_cast<std::uint8_t>(run.track))];
        for (std::int64_t at = run.begin; at < run.end; at += S) {
            // Only the payload, at the layout's payloadAt offset, is written; sector headers are
            // not.
            const std::uint8_t* payload = image + at + static_cast<std::int64_t>(layout.payloadAt);
            file.insert(file.end(), payload, payload + kPayloadSize);
        }
        previousEnd = run.end;
    }
    // The output folder must hold exactly these files with these bytes.
    checkOutputs(outputs.path(), expected);
    return 0;
}
