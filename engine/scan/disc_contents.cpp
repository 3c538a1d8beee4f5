// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A planned run's file is as long as the scan makes it: from its first sector that is no empty
// margin to its last with data, by the same tests the scan applies (planned_runs). Its facts
// come from a few sectors at its start, at each entry point and at its end.
#include "scan/disc_contents.h"

#include "disc/sector_check.h"
#include "mpeg/stream_facts_reader.h"
#include "probe/layout_detection.h"
#include "scan/disc_plan.h"
#include "scan/output_names.h"
#include "scan/planned_runs.h"
#include "scan/target_plan.h"
#include "sheet/disc_sheet.h"
#include "source/cd_drive.h"
#include "source/file_source.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace tarnwick {

namespace {
// Sectors read at a run's start, at each entry point and at its end: enough for the sequence
// header and a few time stamps of either clock.
constexpr std::int64_t kSectorsLookedAt = 48;

// One sector at a time, checked for damage as the scan checks it; each read once while the
// same run is looked at.
class SectorPeek {
  public:
    SectorPeek(ByteSource& source, const SectorLayout& layout, std::int64_t end)
        : source_(source), layout_(layout), end_(end) {}

    // None past the end or where the input holds no whole sector.
    std::optional<Sector> at(std::int64_t offset) {
        if (offset < 0 || offset + step() > end_)
            return std::nullopt;
        auto [held, fresh] = read_.try_emplace(offset);
        std::vector<std::uint8_t>& bytes = held->second;
        if (fresh) {
            bytes.resize(layout_.sectorSize);
            const IoSlice vec{bytes.data(), bytes.size()};
            if (source_.readAt({&vec, 1}, offset) != step())
                bytes.clear();
        }
        if (bytes.empty())
            return std::nullopt;
        Sector sector = sectorOf(layout_, bytes);
        sector.damaged = isDamaged(layout_, sector);
        return sector;
    }
    std::int64_t step() const { return static_cast<std::int64_t>(layout_.sectorSize); }
    const SectorLayout& layout() const { return layout_; }
    // The next run is looked at: the sectors of this one are not wanted again.
    void forget() { read_.clear(); }

  private:
    ByteSource& source_;
    const SectorLayout& layout_;
    std::int64_t end_;
    std::map<std::int64_t, std::vector<std::uint8_t>> read_;
};

struct WrittenSpan {
    std::int64_t first; // input offsets of the first and the last sector written
    std::int64_t last;
};

// What the scan writes of a planned stretch that ends at `end`: from its first sector that is
// no empty margin (findPlannedStart) to its last with data (the empty ones held at its end are
// dropped); none when it holds no such sector.
std::optional<WrittenSpan> writtenSpan(SectorPeek& peek, const PlannedStretch& planned,
                                       std::int64_t end) {
    std::int64_t first = planned.begin;
    for (;; first += peek.step()) {
        const std::optional<Sector> sector = peek.at(first);
        if (!sector || first + peek.step() > end)
            return std::nullopt;
        if (keepsFrontMargin(planned.run) || !isEmptyMargin(peek.layout(), *sector))
            break;
    }
    std::int64_t last = first + (end - first) / peek.step() * peek.step() - peek.step();
    while (!peek.at(last))
        last -= peek.step(); // the input ends before the stretch does
    if (!keepsEmptyEnd(planned.run))
        for (; last > first; last -= peek.step())
            if (const std::optional<Sector> sector = peek.at(last);
                sector && !hasEmptyPayload(*sector))
                break;
    return WrittenSpan{first, last};
}

// The facts of the sectors at the start, at each entry point and at the end, each stretch read
// as a stream of its own.
StreamFacts factsAtEnds(SectorPeek& peek, const WrittenSpan& span,
                        const std::vector<std::int64_t>& entryPoints) {
    std::vector<std::pair<std::int64_t, std::int64_t>> looks{{span.first, span.first}};
    for (const std::int64_t at : entryPoints)
        if (at > span.first && at <= span.last)
            looks.emplace_back(at, at);
    looks.emplace_back(std::max(span.first, span.last - (kSectorsLookedAt - 1) * peek.step()),
                       span.last);
    for (auto& look : looks)
        look.second = std::min(
            span.last, std::max(look.second, look.first + (kSectorsLookedAt - 1) * peek.step()));
    StreamFactsReader reader(entryPoints);
    std::int64_t next = span.first;
    for (const auto& [from, to] : looks) {
        if (std::max(from, next) > next)
            reader.addNothing(); // a stretch not read lies between
        for (std::int64_t at = std::max(from, next); at <= to; at += peek.step()) {
            const std::optional<Sector> sector = peek.at(at);
            if (sector && !sector->damaged)
                reader.add(sector->payload, at);
            else
                reader.addNothing();
        }
        next = std::max(next, to + peek.step());
    }
    return reader.facts();
}

std::vector<ContentsChapter> chaptersOf(const PlannedRun& run, const StreamFacts& facts) {
    std::vector<ContentsChapter> chapters;
    if (run.chapter > 0) {
        chapters.push_back({.number = run.chapter, .lsn = run.firstLsn, .playsAt = PlayTime{0}});
        return chapters;
    }
    for (std::size_t i = 0; i < run.entryLsns.size(); ++i)
        chapters.push_back({.number = static_cast<unsigned>(i + 1),
                            .lsn = run.entryLsns[i],
                            .playsAt = i < facts.chapters.size() ? std::optional(facts.chapters[i])
                                                                 : std::nullopt});
    return chapters;
}

using SourceOf = std::function<ByteSource&(const std::string& path)>;

// The files of the runs the plan places in each target, in the order the scan meets them.
std::vector<ContentsFile> filesOfPlan(const std::vector<PlannedRun>& runs,
                                      const std::vector<ScanTarget>& disc,
                                      const std::vector<ScanTarget>& targets,
                                      const SourceOf& sourceOf, const ScanSettings& settings) {
    std::vector<ContentsFile> files;
    for (const ScanTarget& target : targets) {
        ByteSource& source = sourceOf(target.path);
        TargetPlan plan(runs, disc, target);
        const std::int64_t targetEnd = std::min(source.size(), target.end.value_or(source.size()));
        SectorPeek peek(source, *target.layout, targetEnd);
        const std::vector<std::int64_t>& entries =
            target.entryPoints.empty() ? plan.entryPoints() : target.entryPoints;
        for (; plan.next(); plan.take()) {
            const PlannedStretch& planned = *plan.next();
            peek.forget();
            if (!isChosen(settings, planned.run.kind, planned.run.number))
                continue;
            const auto span = writtenSpan(peek, planned, planned.end.value_or(targetEnd));
            if (!span)
                continue;
            // Entry points in the margin in front of a run are the run's, as the scan has them.
            const std::vector<std::int64_t> runEntries(
                std::lower_bound(entries.begin(), entries.end(), planned.begin), entries.end());
            ContentsFile file{.name = plannedOutputName(planned.run, settings.outputBase, false),
                              .kind = planned.run.kind,
                              .number = planned.run.number,
                              .chapter = planned.run.chapter,
                              .firstLsn =
                                  planned.firstLsn + (span->first - planned.begin) / peek.step(),
                              .sectors = (span->last - span->first) / peek.step() + 1,
                              .facts = factsAtEnds(peek, *span, runEntries),
                              .input = target.path,
                              .firstSectorAt = span->first,
                              .layout = target.layout};
            file.chapters = chaptersOf(planned.run, file.facts);
            files.push_back(std::move(file));
        }
    }
    return files;
}

// A disc's contents from its plan; none when it has no tables that place a run.
std::optional<DiscContents> contentsOfPlan(const DiscPlan& plan,
                                           const std::vector<ScanTarget>& disc,
                                           const std::vector<ScanTarget>& targets,
                                           const SourceOf& sourceOf, const ScanSettings& settings) {
    if (plan.runs.empty())
        return std::nullopt;
    DiscContents contents{.fromTables = true};
    const std::vector<PlannedRun> runs =
        settings.splitChapters ? splitAtChapters(plan.runs) : plan.runs;
    contents.files = filesOfPlan(runs, disc, targets, sourceOf, settings);
    contents.outcome.disc = plan.disc;
    return contents;
}

// Files opened once each, for the targets of a sheet.
class OpenFiles {
  public:
    ByteSource& operator()(const std::string& path) {
        std::unique_ptr<FileSource>& file = files_[path];
        if (!file)
            file = std::make_unique<FileSource>(path);
        return *file;
    }

  private:
    std::map<std::string, std::unique_ptr<FileSource>> files_;
};

std::optional<DiscContents> plannedContents(const ScanRequest& request) {
    const ScanSettings& settings = request.settings;
    switch (inputKindOf(request)) {
    case InputKind::sheet: {
        const std::vector<ScanTarget> targets = readDiscSheet(request.input);
        OpenFiles files;
        return contentsOfPlan(planDisc(targets), targets, targets, std::ref(files), settings);
    }
    case InputKind::drive:
        return std::nullopt; // read by describeSource, through the drive opened once
    case InputKind::image:
        break;
    }
    const SectorLayout* chosen = layoutChosen(settings.sectorSize);
    const SectorLayout& layout = chosen ? *chosen : detectLayout(request.input);
    FileSource file(request.input);
    const std::vector<ScanTarget> disc = imageExtents(file, layout);
    const ScanTarget whole{.path = request.input, .layout = &layout, .begin = 0, .end = {}};
    return contentsOfPlan(
        planDisc(disc), disc, {whole}, [&](const std::string&) -> ByteSource& { return file; },
        settings);
}

// The files of a scan that wrote nothing, one for each output name its runs went to.
DiscContents contentsOfScan(ScanOutcome outcome) {
    DiscContents contents;
    for (const RunSummary& run : outcome.runs) {
        auto same = std::ranges::find(contents.files, run.output, &ContentsFile::name);
        if (same != contents.files.end()) {
            same->sectors += run.sectors;
            continue;
        }
        ContentsFile file{.name = run.output,
                          .kind = run.kind,
                          .number = run.number,
                          .chapter = run.chapter,
                          .firstLsn = run.firstLsn,
                          .sectors = run.sectors,
                          .facts = run.facts,
                          .input = run.input,
                          .firstSectorAt = run.begin};
        for (std::size_t i = 0; i < run.facts.chapters.size(); ++i)
            file.chapters.push_back(
                {.number = static_cast<unsigned>(i + 1),
                 .lsn = i < run.entryLsns.size() ? std::optional(run.entryLsns[i]) : std::nullopt,
                 .playsAt = run.facts.chapters[i]});
        contents.files.push_back(std::move(file));
    }
    outcome.runs.clear();
    contents.outcome = std::move(outcome);
    return contents;
}

ScanSettings writingNothing(ScanSettings settings) {
    settings.writeFiles = false;
    return settings;
}
} // namespace

std::string ContentsFile::kindText() const {
    if (kind == RunKind::item)
        return facts.kind == StreamFacts::Kind::still ? "still" : "motion item";
    return chapter > 0 ? "chapter" : "track";
}

DiscContents describeInput(const ScanRequest& request, ScanHost& host) {
    if (inputKindOf(request) == InputKind::drive) {
        // A drive is opened once: its tables and the scan read the same disc.
        try {
            const std::unique_ptr<DriveSource> drive =
                openDrive(request.input,
                          {.retries = request.settings.retries, .isSound = isIntactMode2Sector});
            return describeSource(*drive, kLayout2336, host, request.settings);
        } catch (const FileError& error) {
            DiscContents failed;
            failed.outcome.status = ScanOutcome::Status::failed;
            failed.outcome.failure = error;
            return failed;
        }
    }
    std::optional<DiscContents> planned;
    try {
        planned = plannedContents(request);
    } catch (const FileError&) {
        planned.reset(); // the scan below tells the failure as a scan does
    }
    if (planned) {
        planned->outcome.input.kind = inputKindOf(request);
        return std::move(*planned);
    }
    ScanRequest scan = request;
    scan.settings = writingNothing(request.settings);
    return contentsOfScan(scanInput(scan, host));
}

DiscContents describeSource(ByteSource& source, const SectorLayout& layout, ScanHost& host,
                            const ScanSettings& settings) {
    DiscSectors disc(source, layout);
    const ScanTarget whole{
        .path = source.name(), .layout = &layout, .begin = 0, .end = {}, .firstLsn = 0};
    std::optional<DiscContents> planned = contentsOfPlan(
        planDisc(disc), {whole}, {whole}, [&](const std::string&) -> ByteSource& { return source; },
        settings);
    if (planned) {
        planned->outcome.input.kind = source.isDrive() ? InputKind::drive : InputKind::image;
        return std::move(*planned);
    }
    return contentsOfScan(scanSource(source, layout, host, writingNothing(settings)));
}

std::vector<unsigned> numbersOf(const DiscContents& contents, RunKind kind) {
    std::vector<unsigned> numbers;
    for (const ContentsFile& file : contents.files)
        if (file.kind == kind && std::ranges::find(numbers, file.number) == numbers.end())
            numbers.push_back(file.number);
    return numbers;
}

} // namespace tarnwick
