// One loop over the sectors of an image: search for a start sector, copy until the run ends.
#include "scan/target_scan.h"

#include "base/file_error.h"
#include "disc/sector_check.h"
#include "disc/stream_facts_reader.h"
#include "disc/stream_start.h"
#include "probe/input_diagnosis.h"
#include "scan/log_lines.h"
#include "scan/output_names.h"
#include "scan/payload_writer.h"
#include "scan/sector_reader.h"
#include "scan/svcd_track_numbers.h"
#include "source/file_source.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <optional>
#include <set>
#include <utility>

namespace tarnwick {

namespace {

// Written in place of empty sectors that turn out to lie inside a stream.
constexpr std::array<std::uint8_t, kPayloadSize> kEmptyPayload{};

// What lives as long as the whole scan, across the data files of a sheet.
struct ScanSession {
    ScanHost& host;
    ScanOptions options;
    std::vector<RunSummary>& runs;
    std::set<FileIdentity> outputsWritten;
    SvcdTrackNumbers svcdTracks;
};

// Empty sectors met during a run under Auto Ending: written once stream data follows them,
// dropped when the run ends first.
struct HeldSectors {
    std::int64_t count = 0;
    std::int64_t damaged = 0;
    std::int64_t firstDamagedAt = -1;
};

class TargetScan {
  public:
    TargetScan(ScanSession& session, ByteSource& source, const SectorLayout& layout,
               std::int64_t begin, std::optional<std::int64_t> end,
               std::span<const std::int64_t> entryPoints = {})
        : session_(session), host_(session.host), source_(source), layout_(layout),
          input_(source, layout, session.options.verifySectors, end), entryPoints_(entryPoints),
          position_(begin), previousRunEnd_(begin) {
        // Queued payloads point into the reader's memory: written before it is reused.
        input_.onRelease([this] {
            if (output_)
                output_->flush();
        });
    }

    // False when the host asked to stop.
    bool execute();

  private:
    enum class Search { found, inputEnded, stopped };

    bool readSector();
    bool checkStopAndPause();
    Search search();
    bool copyRun(StreamStart start);
    void write(RunSummary& run);
    void hold();
    void writeHeld(RunSummary& run);
    void closeRun(RunSummary run);

    ScanSession& session_;
    ScanHost& host_;
    ByteSource& source_;
    const SectorLayout& layout_;
    SectorReader input_;
    std::optional<PayloadWriter> output_;
    HeldSectors held_;
    std::span<const std::int64_t> entryPoints_;
    std::optional<StreamFactsReader> facts_; // of the run being copied

    Sector sector_;                   // the sector most recently read
    std::int64_t sectorOffset_ = 0;   // where it lies in the input
    std::int64_t position_ = 0;       // where the next read starts
    bool handOver_ = false;           // sector_ ended a run and opens the next search
    std::int64_t previousRunEnd_ = 0; // entry points from here on belong to the next run
};

bool TargetScan::execute() {
    host_.setProgressMaximum(input_.end());
    host_.appendLog(setupLine(source_.name(), layout_.methodLabel));
    for (;;) {
        const Search searched = search();
        if (searched != Search::found)
            return searched == Search::inputEnded;
        if (!copyRun(streamStartOf(layout_, sector_)))
            return false;
    }
}

// Reads the next whole sector; false when none is left.
bool TargetScan::readSector() {
    sector_ = input_.sectorAt(position_);
    if (sector_.empty())
        return false;
    sectorOffset_ = position_;
    position_ += static_cast<std::int64_t>(layout_.sectorSize);
    return true;
}

// Made after every read: progress, pending events, and a pause waited out. True when the
// host asked to stop.
bool TargetScan::checkStopAndPause() {
    host_.setProgressPosition(position_);
    host_.processEvents();
    if (host_.runState() == rsPause) {
        if (output_)
            output_->flush(); // a paused scan leaves complete files behind
        while (host_.runState() == rsPause)
            host_.waitForEvent();
    }
    return host_.runState() == rsStop;
}

TargetScan::Search TargetScan::search() {
    for (;;) {
        // A sector that ended a run by its track number is looked at again here, not re-read.
        const bool reused = std::exchange(handOver_, false);
        if (!reused && !readSector())
            return Search::inputEnded;
        // A .DAT header is not a sector: the next read starts right behind its 44 bytes.
        const bool header = hasRiffHeader(layout_, sector_);
        if (header)
            position_ = sectorOffset_ + static_cast<std::int64_t>(kRiffHeaderSize);
        if (!reused && checkStopAndPause())
            return Search::stopped;
        if (header)
            continue;
        if (streamStartOf(layout_, sector_) != StreamStart::none)
            return Search::found;
        session_.svcdTracks.note(layout_, sector_);
    }
}

// False when the host asked to stop during the run.
bool TargetScan::copyRun(StreamStart start) {
    const std::uint8_t fileNumber = trackNumber(layout_, sector_);
    const unsigned track = start == StreamStart::svcd ? session_.svcdTracks.startRun() : fileNumber;
    session_.svcdTracks.note(layout_, sector_);
    RunSummary run{.track = track, .begin = sectorOffset_, .end = position_};
    host_.appendLog(trackLine(track));
    host_.appendLog(beginLine(run.begin));
    run.output = outputName(host_.outputBase(), host_.singleOutput(), track);
    output_.emplace(run.output, source_.identity(), session_.outputsWritten);
    // Entry points in the empty sectors in front of a stream are the stream's.
    facts_.emplace(entryPoints_.subspan(static_cast<std::size_t>(
        std::lower_bound(entryPoints_.begin(), entryPoints_.end(), previousRunEnd_) -
        entryPoints_.begin())));
    const bool autoEnding = host_.autoEnding();
    write(run);
    // The last sector read belongs to the run when the input ends; it was written already.
    while (readSector()) {
        if (checkStopAndPause())
            return false;
        session_.svcdTracks.note(layout_, sector_);
        const bool lastOfRun = hasEndTag(layout_, sector_);
        // A damaged sector's subheader cannot be trusted to name another track.
        if (!lastOfRun && autoEnding && !sector_.damaged &&
            trackNumber(layout_, sector_) != fileNumber) {
            // Another track's sector is no part of this run; the next search looks at it first.
            handOver_ = true;
            break;
        }
        if (!lastOfRun && autoEnding && hasEmptyPayload(sector_)) {
            hold();
            continue;
        }
        writeHeld(run);
        write(run);
        if (lastOfRun)
            break;
    }
    closeRun(run);
    return true;
}

void TargetScan::write(RunSummary& run) {
    output_->append(sector_.payload);
    run.bytesWritten += static_cast<std::int64_t>(kPayloadSize);
    if (sector_.damaged)
        facts_->addDamaged(sectorOffset_);
    else
        facts_->add(sector_.payload, sectorOffset_);
    run.end = position_;
    if (sector_.damaged && run.damagedSectors++ == 0)
        run.firstDamagedAt = sectorOffset_;
}

void TargetScan::hold() {
    if (sector_.damaged && held_.damaged++ == 0)
        held_.firstDamagedAt = sectorOffset_;
    ++held_.count;
}

void TargetScan::writeHeld(RunSummary& run) {
    if (held_.count > 0)
        facts_->addNothing();
    for (; held_.count > 0; --held_.count) {
        output_->append(kEmptyPayload);
        run.bytesWritten += static_cast<std::int64_t>(kPayloadSize);
    }
    if (held_.damaged > 0)
        facts_->addDamaged(held_.firstDamagedAt);
    if (held_.damaged > 0 && run.damagedSectors == 0)
        run.firstDamagedAt = held_.firstDamagedAt;
    run.damagedSectors += held_.damaged;
    held_ = {};
}

void TargetScan::closeRun(RunSummary run) {
    held_ = {}; // empty sectors at a run's end are no part of its stream
    output_->close();
    output_.reset();
    run.facts = facts_->facts();
    facts_.reset();
    previousRunEnd_ = run.end;
    host_.appendLog(endLine(run.end));
    if (const auto facts = factsLine(run.facts))
        host_.appendLog(*facts);
    if (run.facts.chapters.size() > 1)
        host_.appendLog(chaptersLine(run.facts.chapters));
    if (run.damagedSectors > 0)
        host_.appendLog(
            damageLine(run.damagedSectors, run.firstDamagedAt, run.facts.firstDamageAt));
    session_.runs.push_back(run);
}

// Whatever ended the scan, as a failure naming the input when it names no file of its own.
FileError failureOf(const std::exception_ptr& thrown, const std::string& input) {
    try {
        std::rethrow_exception(thrown);
    } catch (const FileError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return FileError(input, std::make_error_code(std::errc::not_enough_memory));
    } catch (const std::system_error& error) {
        return FileError(input, error.code());
    } catch (...) {
        return FileError(input, make_error_code(TarnwickErrc::unexpectedFailure));
    }
}

// Runs scanOne for each input of a scan, with the session they share; any exception ends the
// scan as a failure.
template <typename ScanOne>
ScanOutcome scanAll(ScanHost& host, const ScanOptions& options, std::size_t inputs,
                    const ScanClosing& closing, ScanOne scanOne) {
    ScanOutcome outcome;
    std::string current;
    try {
        ScanSession session{host, options, outcome.runs, {}, {}};
        for (std::size_t i = 0; i < inputs; ++i) {
            if (!scanOne(session, i, current)) {
                outcome.status = ScanOutcome::Status::stopped;
                return outcome;
            }
        }
        if (outcome.runs.empty())
            host.appendLog(nothingFoundLine(closing.whyNothingFound()));
        if (closing.summary)
            host.appendLog(closing.summary());
        host.appendLog(kFinishedLine);
    } catch (...) {
        outcome.status = ScanOutcome::Status::failed;
        outcome.failure = failureOf(std::current_exception(), current);
    }
    return outcome;
}

} // namespace

ScanOutcome failedScan(const std::exception_ptr& thrown, const std::string& input) {
    ScanOutcome outcome;
    outcome.status = ScanOutcome::Status::failed;
    outcome.failure = failureOf(thrown, input);
    return outcome;
}

ScanOutcome extract(const std::vector<ScanTarget>& targets, ScanHost& host,
                    const ScanOptions& options, const ScanClosing& closing) {
    return scanAll(host, options, targets.size(), closing,
                   [&](ScanSession& session, std::size_t i, std::string& current) {
                       const ScanTarget& target = targets[i];
                       current = target.path;
                       FileSource source(target.path);
                       return TargetScan(session, source, *target.layout, target.begin, target.end,
                                         target.entryPoints)
                           .execute();
                   });
}

ScanOutcome extract(const SectorLayout& layout, const std::string& inputPath, ScanHost& host,
                    const ScanOptions& options) {
    return extract(
        std::vector<ScanTarget>{{.path = inputPath, .layout = &layout, .begin = 0, .end = {}}},
        host, options,
        {.whyNothingFound = [&] { return whyNothingFound(inputPath, layout); }, .summary = {}});
}

ScanOutcome extract(const SectorLayout& layout, ByteSource& source, ScanHost& host,
                    const ScanOptions& options, const ScanClosing& closing) {
    return scanAll(host, options, 1, closing,
                   [&](ScanSession& session, std::size_t, std::string& current) {
                       current = source.name();
                       return TargetScan(session, source, layout, 0, std::nullopt).execute();
                   });
}

} // namespace tarnwick
