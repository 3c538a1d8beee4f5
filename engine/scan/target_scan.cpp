// One loop over the sectors of an image: search for a start sector, copy until the run ends.
#include "scan/target_scan.h"

#include "disc/sector_check.h"
#include "disc/stream_start.h"
#include "scan/log_lines.h"
#include "scan/output_names.h"
#include "scan/payload_writer.h"
#include "scan/planned_runs.h"
#include "scan/sector_reader.h"

#include <array>
#include <sys/stat.h>
#include <utility>

namespace tarnwick {

namespace {

// Written in place of empty sectors that turn out to lie inside a stream.
constexpr std::array<std::uint8_t, kPayloadSize> kEmptyPayload{};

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
               std::int64_t begin, std::optional<std::int64_t> end, const TargetPlan& plan)
        : session_(session), host_(session.host), source_(source), layout_(layout),
          input_(source, layout, session.options.verifySectors, end), plan_(plan),
          position_(begin) {
        // Queued payloads point into the reader's memory: written before it is reused.
        input_.onRelease([this] {
            if (output_)
                output_->flush();
        });
    }

    // False when the host asked to stop.
    bool execute();

  private:
    enum class Search { found, planned, inputEnded, stopped };

    bool readSector();
    bool checkStopAndPause();
    Search search();
    bool copyRun(StreamStart start);
    bool copyPlannedRun();
    Search findPlannedStart(std::int64_t end);
    bool startRun(RunSummary& run, const std::string& heading, const std::string& path);
    bool mayWrite(const std::string& path);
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
    TargetPlan plan_; // the runs the disc's tables place in this target

    Sector sector_;                 // the sector most recently read
    std::int64_t sectorOffset_ = 0; // where it lies in the input
    std::int64_t position_ = 0;     // where the next read starts
    bool handOver_ = false;         // sector_ ended a run and opens the next search
};

bool TargetScan::execute() {
    host_.setProgressMaximum(input_.end());
    host_.appendLog(setupLine(source_.name(), layout_.methodLabel));
    for (;;) {
        const Search searched = search();
        if (searched == Search::planned) {
            if (!copyPlannedRun())
                return false;
            continue;
        }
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
    RunState state = host_.checkIn({.position = position_,
                                    .recoveredSectors = source_.recoveredSectors(),
                                    .damagedSectors = source_.damagedSectors(),
                                    .fromDrive = source_.isDrive()});
    if (state == rsPause) {
        if (output_)
            output_->flush(); // a paused scan leaves complete files behind
        while (state == rsPause)
            state = host_.waitWhilePaused();
    }
    return state == rsStop;
}

TargetScan::Search TargetScan::search() {
    for (;;) {
        // A planned run is copied from its own first sector on, whatever the sectors show.
        if (!handOver_ && position_ >= plan_.nextBegin())
            return Search::planned;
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
    run.firstLsn = plan_.lsnAt(sectorOffset_);
    if (!startRun(run, trackLine(track),
                  outputName(host_.outputBase(), host_.singleOutput(), track)))
        return false;
    const bool autoEnding = host_.autoEnding();
    write(run);
    // The last sector read belongs to the run when the input ends; it was written already. A
    // run never reaches into one the disc's tables place behind it.
    while (position_ < plan_.nextBegin() && readSector()) {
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

// A planned run: from its first sector that is no empty margin to its end, empty sectors at
// the end left out, whatever start pattern, end code or track number its sectors show.
bool TargetScan::copyPlannedRun() {
    const PlannedStretch planned = *plan_.next();
    plan_.take();
    const std::int64_t end = planned.end.value_or(input_.end());
    if (const Search first = findPlannedStart(end); first != Search::found)
        return first != Search::stopped;
    RunSummary run = plannedRunSummary(planned, layout_, sectorOffset_, position_);
    if (!startRun(run, run.kind == RunKind::item ? itemLine(run.track) : trackLine(run.track),
                  plannedOutputName(planned.run, host_.outputBase(), host_.singleOutput())))
        return false;
    write(run);
    while (position_ < end && readSector()) {
        if (checkStopAndPause())
            return false;
        if (hasEmptyPayload(sector_)) {
            hold();
            continue;
        }
        writeHeld(run);
        write(run);
    }
    // The input ended first: the sectors it lacks are the run's, lost to the copy.
    run.cutSectors = (end - position_) / static_cast<std::int64_t>(layout_.sectorSize);
    closeRun(run);
    return true;
}

// Reads up to a planned run's first sector that is no intact empty one, behind a VCD track's
// front margin; inputEnded when none lies before end.
TargetScan::Search TargetScan::findPlannedStart(std::int64_t end) {
    while (position_ < end && readSector()) {
        if (checkStopAndPause())
            return Search::stopped;
        if (!isEmptyMargin(layout_, sector_))
            return Search::found;
    }
    return Search::inputEnded;
}

// Logs a run's first lines and opens its output; false when the host would not let an
// existing file be replaced (the session's keptFile then names it).
bool TargetScan::startRun(RunSummary& run, const std::string& heading, const std::string& path) {
    if (!mayWrite(path)) {
        session_.keptFile = path;
        return false;
    }
    host_.appendLog(heading);
    host_.appendLog(beginLine(run.begin));
    run.output = path;
    output_.emplace(path, source_.identity(), session_.outputsWritten);
    return true;
}

// A user's file is only replaced when the host agrees. Files this scan wrote are appended to;
// pipes and devices lose nothing; the input itself is refused by the writer.
bool TargetScan::mayWrite(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return true;
    const FileIdentity identity = identityOf(st);
    if (identity == source_.identity() || session_.outputsWritten.contains(identity))
        return true;
    return host_.mayReplace(path);
}

void TargetScan::write(RunSummary& run) {
    output_->append(sector_.payload);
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
    for (; held_.count > 0; --held_.count)
        output_->append(kEmptyPayload);
    if (held_.damaged > 0 && run.damagedSectors == 0)
        run.firstDamagedAt = held_.firstDamagedAt;
    run.damagedSectors += held_.damaged;
    held_ = {};
}

void TargetScan::closeRun(RunSummary run) {
    held_ = {}; // empty sectors at a run's end are no part of its stream
    output_->close();
    output_.reset();
    host_.appendLog(endLine(run.end));
    if (run.cutSectors > 0)
        host_.appendLog(cutLine(run.cutSectors));
    if (run.damagedSectors > 0)
        host_.appendLog(damageLine(run.damagedSectors, run.firstDamagedAt));
    session_.runs.push_back(run);
}

} // namespace

bool scanTarget(ScanSession& session, ByteSource& source, const SectorLayout& layout,
                std::int64_t begin, std::optional<std::int64_t> end, const TargetPlan& plan) {
    return TargetScan(session, source, layout, begin, end, plan).execute();
}

} // namespace tarnwick
