// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One loop over the sectors of an image: search for a start sector, copy until the run ends.
#include "scan/target_scan.h"

#include "disc/sector_check.h"
#include "disc/stream_start.h"
#include "mpeg/stream_facts_reader.h"
#include "scan/log_lines.h"
#include "scan/output_names.h"
#include "scan/payload_writer.h"
#include "scan/planned_runs.h"
#include "scan/sector_reader.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarnwick {

namespace {

// Empty sectors met during a run under Auto Ending: written once stream data follows them,
// dropped when the run ends first.
struct HeldSectors {
    std::int64_t count = 0;
    std::vector<DamagedRange> damage;
};

// Where a run ends and what its sectors may say about it.
struct EndRule {
    std::int64_t before = 0; // the run holds no sector from here on
    // Found by its start sector: a sector with the end tag is its last, and its sectors count
    // towards an SVCD's track numbers.
    bool byTags = false;
    // Auto Ending: a sound sector of another track ends the run.
    std::optional<std::uint8_t> track = {};
    // Empty sectors are held back until stream data follows them.
    bool holdsEmpty = false;
};

class TargetScan {
  public:
    TargetScan(ScanSession& session, ByteSource& source, const SectorLayout& layout,
               std::int64_t begin, std::optional<std::int64_t> end,
               std::span<const std::int64_t> entryPoints, const TargetPlan& plan)
        : session_(session), host_(session.host), source_(source), layout_(layout),
          input_(source, layout, session.settings.verifySectors, end), entryPoints_(entryPoints),
          plan_(plan), position_(begin), previousRunEnd_(begin) {
        // Queued payloads point into the reader's memory: written before it is reused.
        input_.onRelease([this] {
            if (output_)
                output_->flush();
        });
    }

    // False when the host asked to stop.
    bool execute();
    // After a failure: the run cut short says what its file holds of it, which a write that
    // failed part way (a full disk) leaves short of what was queued.
    void settleUnfinishedRun();

  private:
    enum class Search { found, planned, inputEnded, stopped };

    bool readSector();
    bool checkStopAndPause();
    Search search();
    bool copyRun(StreamStart start);
    bool copyPlannedRun();
    Search findPlannedStart(std::int64_t end);
    bool copy(RunSummary& run, const EndRule& rule);
    void skipPlannedRun(std::int64_t end);
    RunSummary* startRun(RunSummary summary, bool chosen);
    bool mayWrite(const std::string& path);
    void write(RunSummary& run);
    void hold();
    void writeHeld(RunSummary& run);
    void noteDamage(RunSummary& run, const DamagedRange& range);
    std::int64_t sectorSize() const { return static_cast<std::int64_t>(layout_.sectorSize); }
    void closeRun(RunSummary& run);
    void noteMissing(const PlannedRun& run);
    void noteSetAside(const DiscSummary& disc);
    void noteMissingRest();
    void noteNotSelected(const PlannedRun& run);

    ScanSession& session_;
    ScanHost& host_;
    ByteSource& source_;
    const SectorLayout& layout_;
    SectorReader input_;
    std::optional<PayloadWriter> output_; // none while a run is only read through
    RunSummary skipped_;                  // a run read through that goes to no file
    bool chosen_ = true;                  // the run under way is one the scan writes
    HeldSectors held_;
    std::span<const std::int64_t> entryPoints_;
    std::optional<StreamFactsReader> facts_; // of the run being copied
    TargetPlan plan_;                        // the runs the disc's tables place in this target

    Sector sector_;                   // the sector most recently read
    std::int64_t sectorOffset_ = 0;   // where it lies in the input
    std::int64_t position_ = 0;       // where the next read starts
    bool handOver_ = false;           // sector_ ended a run and opens the next search
    std::int64_t previousRunEnd_ = 0; // entry points from here on belong to the next run
    std::int64_t runStartSize_ = 0;   // the output's size when the run began to go to it
};

bool TargetScan::execute() {
    session_.outcome.input.dataFiles.push_back({.path = source_.name(),
                                                .size = source_.size(),
                                                .begin = position_,
                                                .end = input_.end(),
                                                .methodLabel = layout_.methodLabel,
                                                .layoutChoice = session_.layoutChoice});
    host_.setProgressMaximum(input_.end());
    session_.log(setupLine(source_.name(), layout_.methodLabel));
    // The first data file's scan tells what of the disc's tables it does not follow.
    if (session_.outcome.input.dataFiles.size() == 1 && session_.outcome.disc)
        noteSetAside(*session_.outcome.disc);
    for (;;) {
        const Search searched = search();
        if (searched == Search::planned) {
            if (!copyPlannedRun())
                return false;
            continue;
        }
        if (searched == Search::inputEnded)
            noteMissingRest();
        if (searched != Search::found)
            return searched == Search::inputEnded;
        if (!copyRun(streamStartOf(sector_)))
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
    if (state == rsStop)
        session_.log(kBreakLine);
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
        // Streams are carried in Form 2 sectors: a table sector whose data happens to show a
        // start pattern begins nothing.
        if (streamStartOf(sector_) != StreamStart::none && !isIntactForm1Sector(layout_, sector_))
            return Search::found;
        session_.svcdTracks.note(layout_, sector_);
    }
}

// False when the host asked to stop during the run.
bool TargetScan::copyRun(StreamStart start) {
    const std::uint8_t fileNumber = trackNumber(layout_, sector_);
    const unsigned found = start == StreamStart::svcd ? session_.svcdTracks.startRun() : fileNumber;
    session_.svcdTracks.note(layout_, sector_);
    const RunName name = plan_.searchedRunName(sectorOffset_, found);
    RunSummary summary{
        .kind = name.kind, .number = name.number, .begin = sectorOffset_, .end = position_};
    summary.output = plannedOutputName({name.kind, name.number, 0, {}, {}},
                                       session_.settings.outputBase, session_.singleOutput);
    summary.firstLsn = plan_.lsnAt(sectorOffset_);
    RunSummary* const run =
        startRun(std::move(summary), isChosen(session_.settings, name.kind, name.number));
    if (!run)
        return false;
    const bool autoEnding = host_.autoEndingNow(session_.settings.autoEnding);
    // A run never reaches into one the disc's tables place behind it.
    if (!copy(*run, {.before = plan_.nextBegin(),
                     .byTags = true,
                     .track = autoEnding ? std::optional(fileNumber) : std::nullopt,
                     .holdsEmpty = autoEnding}))
        return false;
    closeRun(*run);
    return true;
}

// A planned run: from its first sector that is no empty margin to its end, empty sectors at
// the end left out, whatever start pattern, end code or track number its sectors show.
bool TargetScan::copyPlannedRun() {
    const PlannedStretch planned = *plan_.next();
    plan_.take();
    const std::int64_t end = planned.end.value_or(input_.end());
    if (!isChosen(session_.settings, planned.run.kind, planned.run.number)) {
        noteNotSelected(planned.run);
        skipPlannedRun(end);
        return true;
    }
    const Search first =
        keepsFrontMargin(planned.run)
            ? (position_ < end && readSector() ? Search::found : Search::inputEnded)
            : findPlannedStart(end);
    if (first != Search::found) {
        // The input ended before the run's first sector of stream data.
        if (first == Search::inputEnded && position_ < end)
            noteMissing(planned.run);
        return first != Search::stopped;
    }
    RunSummary summary = plannedRunSummary(planned, layout_, sectorOffset_, position_);
    summary.output =
        plannedOutputName(planned.run, session_.settings.outputBase, session_.singleOutput);
    RunSummary* const run = startRun(std::move(summary), true);
    if (!run)
        return false;
    if (!copy(*run, {.before = end, .holdsEmpty = !keepsEmptyEnd(planned.run)}))
        return false;
    // The input ended first: the sectors it lacks are the run's, lost to the copy.
    if (planned.end)
        run->cutSectors =
            (*planned.end - position_) / static_cast<std::int64_t>(layout_.sectorSize);
    closeRun(*run);
    return true;
}

// Copies from the run's first sector, read last, until its end rule or the input ends it. The
// last sector read belongs to the run when the input ends; it was written already. False when
// the host asked to stop.
bool TargetScan::copy(RunSummary& run, const EndRule& rule) {
    write(run);
    while (position_ < rule.before && readSector()) {
        if (checkStopAndPause())
            return false;
        const bool lastOfRun = rule.byTags && hasEndTag(sector_);
        // A damaged sector's subheader cannot be trusted to name another track.
        if (!lastOfRun && rule.track && !sector_.damaged &&
            trackNumber(layout_, sector_) != *rule.track) {
            // Another track's sector is no part of this run; the next search looks at it first
            // and counts its end-of-file mark there, as for any sector it reads: a start
            // sector's own mark counts for the next start only.
            handOver_ = true;
            break;
        }
        if (rule.byTags)
            session_.svcdTracks.note(layout_, sector_);
        if (!lastOfRun && rule.holdsEmpty && hasEmptyPayload(sector_)) {
            hold();
            continue;
        }
        writeHeld(run);
        write(run);
        if (lastOfRun)
            break;
    }
    return true;
}

// A run left out is not read: the scan goes on behind its end.
void TargetScan::skipPlannedRun(std::int64_t end) {
    position_ = std::max(position_, end);
    previousRunEnd_ = position_;
}

// Reads up to a planned run's first sector that is no intact empty one, behind a VCD track's
// front margin; inputEnded when none lies before end. Unreadable sectors without user data
// begin the run only when a sector with data follows them: a zero-padded tail the tables or
// the sectors' fields take for a track is no run.
TargetScan::Search TargetScan::findPlannedStart(std::int64_t end) {
    std::optional<std::int64_t> unreadableFrom;
    while (position_ < end && readSector()) {
        if (checkStopAndPause())
            return Search::stopped;
        if (isEmptyMargin(layout_, sector_))
            continue;
        if (hasEmptyPayload(sector_)) {
            unreadableFrom = unreadableFrom.value_or(sectorOffset_);
            continue;
        }
        if (unreadableFrom) { // the run keeps its damaged first sectors: read them again
            position_ = *unreadableFrom;
            readSector();
        }
        return Search::found;
    }
    return Search::inputEnded;
}

// Logs a run's first lines and opens its output; null when the host would not let an existing
// file be replaced (the session's keptFile then names it). The run is kept in the outcome while
// it is copied: a stop or failure leaves it there, cut short.
// A run that is not chosen, or any run when no file is to be written, is read through to find
// its end and goes to no file.
RunSummary* TargetScan::startRun(RunSummary summary, bool chosen) {
    const bool writes = chosen && session_.settings.writeFiles;
    if (writes && !mayWrite(summary.output))
        return nullptr;
    summary.input = source_.name();
    chosen_ = chosen;
    // Told before the run's lines, which its Begin and End lines keep together.
    if (writes)
        if (const auto earlier = session_.outputsWritten.earlierNameOf(summary.output))
            session_.log(sameFileLine(summary.output, *earlier));
    RunSummary& run = chosen ? session_.outcome.unfinishedRun.emplace(std::move(summary))
                             : (skipped_ = std::move(summary));
    if (chosen)
        for (const std::string& line : runStartLines(run))
            session_.log(line);
    if (writes) {
        if (session_.settings.countOutputsOnly)
            output_.emplace(run.output, session_.outputsWritten, PayloadWriter::CountOnly{});
        else
            output_.emplace(run.output, source_.identity(), session_.outputsWritten);
        output_->file().runStarted(run.kind, run.number, run.chapter);
        runStartSize_ = output_->file().size();
    }
    // Entry points in the empty sectors in front of a stream are the stream's.
    facts_.emplace(entryPoints_.subspan(static_cast<std::size_t>(
        std::lower_bound(entryPoints_.begin(), entryPoints_.end(), previousRunEnd_) -
        entryPoints_.begin())));
    return &run;
}

// A user's file is only replaced when the host agrees; a cancel ends the scan as Stop does.
bool TargetScan::mayWrite(const std::string& path) {
    if (session_.settings.countOutputsOnly ||
        session_.outputsWritten.mayWriteUnasked(path, source_.identity()))
        return true;
    const ReplaceAnswer answer = host_.mayReplace(path);
    if (answer == ReplaceAnswer::replace)
        return true;
    session_.keptFile = path;
    if (answer == ReplaceAnswer::cancel)
        session_.log(kBreakLine);
    return false;
}

void TargetScan::write(RunSummary& run) {
    if (output_)
        output_->append(sector_.payload);
    if (sector_.damaged)
        noteDamage(run, {.offset = sectorOffset_, .sectors = 1});
    else
        facts_->add(sector_.payload, sectorOffset_);
    run.end = position_;
    ++run.sectors;
}

// A range that goes on from the run's last one is one range, with one place in the play time.
void TargetScan::noteDamage(RunSummary& run, const DamagedRange& range) {
    const bool opens = addDamage(run.damage, range.offset, range.sectors, sectorSize());
    facts_->addDamaged(range.offset, !opens);
}

void TargetScan::hold() {
    if (sector_.damaged)
        addDamage(held_.damage, sectorOffset_, 1, sectorSize());
    ++held_.count;
}

void TargetScan::writeHeld(RunSummary& run) {
    if (held_.count > 0)
        facts_->addNothing();
    run.sectors += held_.count;
    for (; output_ && held_.count > 0; --held_.count)
        output_->append(kEmptyPayload);
    for (const DamagedRange& range : held_.damage)
        noteDamage(run, range);
    held_ = {};
}

void TargetScan::closeRun(RunSummary& run) {
    held_ = {}; // empty sectors at a run's end are no part of its stream
    OutputTally* file = nullptr;
    if (output_) {
        output_->close();
        file = &output_->file();
        output_.reset();
    }
    run.facts = facts_->facts();
    facts_.reset();
    previousRunEnd_ = run.end;
    if (!chosen_)
        return;
    for (const std::string& line : runEndLines(run))
        session_.log(line);
    std::vector<RunSummary>& runs = session_.outcome.runs;
    if (file)
        file->runCopied(runs.size(), run);
    runs.push_back(std::move(run));
    session_.outcome.unfinishedRun.reset();
}

void TargetScan::noteMissing(const PlannedRun& run) {
    session_.log(missingLine(run.kind == RunKind::item, run.number));
    session_.outcome.missing.push_back({.kind = run.kind, .number = run.number});
}

void TargetScan::noteSetAside(const DiscSummary& disc) {
    for (const SetAsideTable& table : disc.setAside)
        session_.log(setAsideLine(table, disc.tables.kind()));
}

// Every run still planned lies past the end of the input.
void TargetScan::noteMissingRest() {
    for (; plan_.next(); plan_.take()) {
        const PlannedRun& run = plan_.next()->run;
        if (isChosen(session_.settings, run.kind, run.number))
            noteMissing(run);
        else
            noteNotSelected(run);
    }
}

// A run the user left out is named once, however many chapters it was split into.
void TargetScan::noteNotSelected(const PlannedRun& run) {
    if (run.chapter > 1)
        return;
    session_.log(notSelectedLine(run.kind == RunKind::item, run.number));
    session_.outcome.missing.push_back(
        {.kind = run.kind, .number = run.number, .reason = MissingReason::notSelected});
}

void TargetScan::settleUnfinishedRun() {
    std::optional<RunSummary>& run = session_.outcome.unfinishedRun;
    if (!output_ || !run)
        return;
    try {
        output_->flush(); // what was read before a failure of the input is kept
    } catch (const FileError&) {
        // The failure already being reported; the file holds what it holds.
    }
    const std::int64_t held = output_->file().size() - runStartSize_;
    const auto payload = static_cast<std::int64_t>(kPayloadSize);
    if (held >= run->bytes())
        return;
    run->sectors = held / payload;
    run->partialBytes = held % payload;
    run->end = run->begin + run->sectors * sectorSize();
    std::erase_if(run->damage, [&](const DamagedRange& range) { return range.offset >= run->end; });
    if (!run->damage.empty()) {
        DamagedRange& last = run->damage.back();
        last.sectors = std::min(last.sectors, (run->end - last.offset) / sectorSize());
    }
}

} // namespace

bool scanTarget(ScanSession& session, ByteSource& source, const SectorLayout& layout,
                std::int64_t begin, std::optional<std::int64_t> end,
                std::span<const std::int64_t> entryPoints, const TargetPlan& plan) {
    TargetScan scan(session, source, layout, begin, end, entryPoints, plan);
    try {
        return scan.execute();
    } catch (...) {
        scan.settleUnfinishedRun();
        throw;
    }
}

} // namespace tarnwick
