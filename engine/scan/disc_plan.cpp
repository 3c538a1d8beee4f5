// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Every table is read only from intact sectors and checked before it is trusted; where they
// disagree the fixed tables win over the directory, and the directory only adds an end.
#include "scan/disc_plan.h"

#include "disc/cd_address.h"
#include "disc/sector_check.h"
#include "disc/sector_field_walk.h"
#include "disc/video_cd_tables.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace tarnwick {

namespace {
// Where the segment area begins on every Video CD and Super Video CD.
constexpr std::int64_t kSegmentAreaLsn = 225;

UserDataReader form1Reader(DiscSectors& disc) {
    return [&disc](std::int64_t lsn) -> std::optional<std::vector<std::uint8_t>> {
        const std::optional<DiscSector> found = disc.sectorAt(lsn);
        if (!found || !isIntactForm1Sector(*found->layout, found->sector))
            return std::nullopt;
        const auto data = found->sector.payload.first(kForm1UserData);
        return std::vector<std::uint8_t>(data.begin(), data.end());
    };
}

// The number in a file name such as ITEM0004.DAT or AVSEQ01.MPG, when it has that prefix, the
// given count of digits and a value from 1 to most.
std::optional<unsigned> numberInName(std::string_view name, std::string_view prefix,
                                     std::size_t digits, unsigned most) {
    if (name.size() < prefix.size() + digits || !name.starts_with(prefix))
        return std::nullopt;
    const char* first = name.data() + prefix.size();
    unsigned number = 0;
    const auto [end, error] = std::from_chars(first, first + digits, number);
    if (error != std::errc() || end != first + digits || number == 0 || number > most)
        return std::nullopt;
    return number;
}

std::optional<unsigned> itemNumber(const DiscFile& file) {
    return numberInName(file.name, "ITEM", 4, kMostSegmentUnits);
}

std::optional<unsigned> sequenceNumber(const DiscFile& file) {
    return numberInName(file.name, "AVSEQ", 2, 98);
}

// The end the directory gives a run that begins at lsn, when a file of that number does.
template <typename NumberOf>
std::optional<std::int64_t> fileEnd(const std::vector<DiscFile>& files, NumberOf numberOf,
                                    unsigned number, std::int64_t lsn) {
    for (const DiscFile& file : files)
        if (numberOf(file) == number && file.lsn == lsn && file.sectors > 0)
            return file.lsn + file.sectors;
    return std::nullopt;
}

std::vector<PlannedRun> runsOfFiles(const std::vector<DiscFile>& files, RunKind kind) {
    std::vector<PlannedRun> runs;
    for (const DiscFile& file : files) {
        const std::optional<unsigned> number =
            kind == RunKind::item ? itemNumber(file) : sequenceNumber(file);
        if (number && file.sectors > 0)
            runs.push_back({kind, *number, file.lsn, file.lsn + file.sectors, {}});
    }
    return runs;
}

std::vector<PlannedRun> itemsOfInfo(const std::vector<SegmentItem>& items,
                                    const std::vector<DiscFile>& files) {
    std::vector<PlannedRun> runs;
    for (const SegmentItem& item : items) {
        const std::int64_t unitsEnd = item.firstLsn + item.units * kSegmentUnitSectors;
        const std::int64_t end = std::min(
            fileEnd(files, itemNumber, item.number, item.firstLsn).value_or(unitsEnd), unitsEnd);
        runs.push_back({RunKind::item, item.number, item.firstLsn, end, {}});
    }
    return runs;
}

// A track runs from its first entry to its AVSEQ file's end, else to the next track's pregap.
std::vector<PlannedRun> tracksOfEntries(const std::vector<EntryPoint>& entries,
                                        const std::vector<DiscFile>& files) {
    std::map<unsigned, PlannedRun> byTrack;
    for (const EntryPoint& entry : entries) {
        const auto [at, first] = byTrack.try_emplace(
            entry.track, PlannedRun{RunKind::track, entry.track - 1, entry.lsn, {}, {}});
        at->second.entryLsns.push_back(entry.lsn);
    }
    std::vector<PlannedRun> runs;
    for (auto& [track, run] : byTrack)
        runs.push_back(std::move(run));
    std::ranges::sort(runs, {}, &PlannedRun::firstLsn);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        PlannedRun& run = runs[i];
        run.endLsn = fileEnd(files, sequenceNumber, run.number, run.firstLsn);
        if (!run.endLsn && i + 1 < runs.size()) {
            const std::int64_t next = runs[i + 1].firstLsn;
            run.endLsn = next - kPregapSectors > run.firstLsn ? next - kPregapSectors : next;
        }
    }
    return runs;
}

// A sector whose subheader, in both copies, says it holds Form 1 data, as the sectors of
// tables do even when their contents are lost.
bool form1DataAt(DiscSectors& disc, std::int64_t lsn) {
    constexpr std::uint8_t kSubmodeData = 0x08;
    const std::optional<DiscSector> found = disc.sectorAt(lsn);
    if (!found)
        return false;
    const auto subheader = found->sector.head.subspan(found->layout->subheaderAt, kSubheaderSize);
    const std::uint8_t mode = subheader[kSubmodeInSubheader];
    return subheaderCopiesAgree(subheader) && !(mode & kSubmodeForm2) && (mode & kSubmodeData);
}

// Whether the first track shows itself a Video CD's though its INFO and directory are lost:
// Form 1 sectors where its tables belong, and an item's first sector where the segment area
// begins.
bool looksLikeFirstTrack(DiscSectors& disc) {
    const bool tables = form1DataAt(disc, kVolumeDescriptorLsn) || form1DataAt(disc, kInfoLsn) ||
                        form1DataAt(disc, kEntriesLsn);
    const std::optional<DiscSector> first = disc.sectorAt(kSegmentAreaLsn);
    if (!tables || !first)
        return false;
    return beginsItem(*first->layout, first->sector);
}

std::vector<PlannedRun> runsOfSpans(const std::vector<SectorSpan>& spans, RunKind kind) {
    std::vector<PlannedRun> runs;
    for (const SectorSpan& span : spans)
        runs.push_back({kind, span.number, span.firstLsn, span.endLsn, {}});
    return runs;
}

// Items and tracks by their sectors' fields: a walk from LSN 0 over the first track, and
// over the whole disc when the tracks are wanted too. Nothing when the input ends inside the
// first track: without its end no item area can be told.
struct WalkedRuns {
    std::vector<PlannedRun> items;
    std::vector<PlannedRun> tracks;
};

WalkedRuns walkSectorFields(DiscSectors& disc, bool tracksWanted) {
    SectorFieldWalk walk;
    for (std::int64_t lsn = 0;;) {
        const std::optional<DiscSector> found = disc.sectorAt(lsn);
        if (!found) {
            const std::optional<std::int64_t> next = disc.nextHeldAfter(lsn);
            if (!next) {
                walk.end();
                break;
            }
            walk.gap();
            lsn = *next;
            continue;
        }
        walk.take(lsn, *found->layout, found->sector);
        if (walk.itemAreaEnded() && !tracksWanted)
            break;
        ++lsn;
    }
    if (!walk.itemAreaEnded())
        return {};
    return {runsOfSpans(walk.items(), RunKind::item), runsOfSpans(walk.tracks(), RunKind::track)};
}

// In LSN order; a run that reaches into the next one ends where that one begins, and of two
// that begin together only the first is kept.
std::vector<PlannedRun> inDiscOrder(std::vector<PlannedRun> runs) {
    std::ranges::stable_sort(runs, {}, &PlannedRun::firstLsn);
    std::vector<PlannedRun> ordered;
    for (PlannedRun& run : runs) {
        if (!ordered.empty() && ordered.back().firstLsn == run.firstLsn)
            continue;
        if (!ordered.empty() && (!ordered.back().endLsn || *ordered.back().endLsn > run.firstLsn))
            ordered.back().endLsn = run.firstLsn;
        ordered.push_back(std::move(run));
    }
    return ordered;
}

DiscSummary summaryOf(VideoCdTables tables, const std::vector<PlannedRun>& runs, bool itemsKnown,
                      bool tracksKnown) {
    return {.tables = std::move(tables),
            .items = std::ranges::count(runs, RunKind::item, &PlannedRun::kind),
            .tracks = std::ranges::count(runs, RunKind::track, &PlannedRun::kind),
            .itemsFrom = itemsKnown ? PlanSource::tables : PlanSource::sectorFields,
            .tracksFrom = tracksKnown ? PlanSource::tables : PlanSource::sectorFields};
}
} // namespace

DiscPlan planDisc(DiscSectors& disc) {
    VideoCdTables tables = readVideoCdTables(form1Reader(disc));
    std::vector<PlannedRun> tracks = tables.entries
                                         ? tracksOfEntries(*tables.entries, tables.trackFiles)
                                         : runsOfFiles(tables.trackFiles, RunKind::track);
    std::vector<PlannedRun> items = tables.items ? itemsOfInfo(*tables.items, tables.itemFiles)
                                                 : runsOfFiles(tables.itemFiles, RunKind::item);
    const bool itemsKnown = tables.items || !tables.itemFiles.empty();
    const bool tracksKnown = tables.entries || !tables.trackFiles.empty();
    // The sectors' fields only where the tables fail, and only on a disc that is a Video CD.
    if (!itemsKnown && !tracksKnown && !looksLikeFirstTrack(disc))
        return {};
    if (!itemsKnown || !tracksKnown) {
        WalkedRuns walked = walkSectorFields(disc, !tracksKnown);
        if (!itemsKnown)
            items = std::move(walked.items);
        if (!tracksKnown)
            tracks = std::move(walked.tracks);
    }
    tracks.insert(tracks.end(), std::make_move_iterator(items.begin()),
                  std::make_move_iterator(items.end()));
    std::vector<PlannedRun> runs = inDiscOrder(std::move(tracks));
    std::optional<DiscSummary> summary =
        summaryOf(std::move(tables), runs, itemsKnown, tracksKnown);
    return {std::move(runs), std::move(summary)};
}

DiscPlan planDisc(const std::vector<ScanTarget>& stretches) {
    if (std::ranges::none_of(stretches, [](const ScanTarget& s) { return s.firstLsn.has_value(); }))
        return {};
    DiscSectors disc(stretches);
    return planDisc(disc);
}

} // namespace tarnwick
