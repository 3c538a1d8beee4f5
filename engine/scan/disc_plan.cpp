// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Every table is read only from intact sectors and checked before it is trusted; where they
// disagree the fixed tables win over the directory, and the directory only adds an end.
#include "scan/disc_plan.h"

#include "disc/cd_address.h"
#include "disc/sector_check.h"
#include "disc/sector_field_walk.h"
#include "disc/video_cd_tables.h"
#include "scan/planned_run_check.h"
#include "scan/table_runs.h"

#include <algorithm>
#include <array>

namespace tarnwick {

namespace {
UserDataReader form1Reader(DiscSectors& disc) {
    return [&disc](std::int64_t lsn) -> std::optional<std::vector<std::uint8_t>> {
        const std::optional<DiscSector> found = disc.sectorAt(lsn);
        if (!found || !isIntactForm1Sector(*found->layout, found->sector))
            return std::nullopt;
        const auto data = found->sector.payload.first(kForm1UserData);
        return std::vector<std::uint8_t>(data.begin(), data.end());
    };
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

// A sector the input holds that came off the disc zeroed or unreadable.
bool lostAt(DiscSectors& disc, std::int64_t lsn) {
    const std::optional<DiscSector> found = disc.sectorAt(lsn);
    return found && isDamaged(*found->layout, found->sector);
}

// What shows the first track a Video CD's though its INFO and directory are lost: an item's
// first sector where the segment area begins, behind Form 1 sectors where its tables belong,
// or behind sectors lost there, which only a walk that finds runs bears out.
enum class FirstTrack { none, form1Tables, lostTables };

FirstTrack firstTrackOf(DiscSectors& disc) {
    const std::array tableLsns{kVolumeDescriptorLsn, kInfoLsn, kEntriesLsn};
    const bool form1 =
        std::ranges::any_of(tableLsns, [&](std::int64_t lsn) { return form1DataAt(disc, lsn); });
    const bool lost =
        std::ranges::all_of(tableLsns, [&](std::int64_t lsn) { return lostAt(disc, lsn); });
    const std::optional<DiscSector> first = disc.sectorAt(kSegmentAreaLsn);
    if ((!form1 && !lost) || !first || !beginsItem(*first->layout, first->sector))
        return FirstTrack::none;
    return form1 ? FirstTrack::form1Tables : FirstTrack::lostTables;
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

// One table's runs of one kind, and how far the sectors bear them out.
struct TableRuns {
    DiscTable table;
    bool read = false; // it told where runs of its kind lie
    std::vector<PlannedRun> runs = {};
    bool fitsSectors = false;      // no run begins where the sectors show none of its kind does
    std::int64_t runsBorneOut = 0; // runs whose first sector the input holds and agrees
};

TableRuns checked(DiscSectors& disc, DiscTable table, RunKind kind, bool read,
                  std::vector<PlannedRun> runs, std::optional<std::int64_t> firstTrackLsn) {
    TableRuns checkedRuns{.table = table, .read = read, .runs = std::move(runs)};
    if (!read)
        return checkedRuns;
    bool fits = true;
    for (const PlannedRun& run : checkedRuns.runs) {
        const RunCheck check = checkPlannedRun(disc, run);
        // Items lie in the first track, in front of every track.
        const bool pastItemArea =
            run.kind == RunKind::item && firstTrackLsn && run.firstLsn >= *firstTrackLsn;
        fits = fits && check != RunCheck::disagrees && !pastItemArea;
        checkedRuns.runsBorneOut += check == RunCheck::agrees ? 1 : 0;
    }
    if (kind == RunKind::item) {
        // The segment area's first sector begins the first item, when there are items.
        const std::int64_t firstItem =
            checkedRuns.runs.empty()
                ? kSegmentAreaLsn
                : std::ranges::min(checkedRuns.runs, {}, &PlannedRun::firstLsn).firstLsn;
        const std::optional<DiscSector> first = disc.sectorAt(kSegmentAreaLsn);
        const bool itemAtStart = first && beginsItem(*first->layout, first->sector);
        if (checkedRuns.runs.empty() ? itemAtStart : firstItem != kSegmentAreaLsn && itemAtStart)
            fits = false;
    }
    // Two runs never begin at one sector.
    std::vector<std::int64_t> starts;
    for (const PlannedRun& run : checkedRuns.runs)
        starts.push_back(run.firstLsn);
    std::ranges::sort(starts);
    if (std::ranges::adjacent_find(starts) != starts.end())
        fits = false;
    checkedRuns.fitsSectors = fits;
    return checkedRuns;
}

// Whether two tables place the same runs at the same LSNs.
bool samePlaces(const std::vector<PlannedRun>& a, const std::vector<PlannedRun>& b) {
    const auto places = [](const std::vector<PlannedRun>& runs) {
        std::vector<std::pair<unsigned, std::int64_t>> placed;
        for (const PlannedRun& run : runs)
            placed.emplace_back(run.number, run.firstLsn);
        std::ranges::sort(placed);
        return placed;
    };
    return places(a) == places(b);
}

// The runs of one kind the scan follows: those of the two tables where they agree, else of the
// one the sectors bear out (of two, the one that places more of the runs the sectors show,
// the fixed table on a tie); none when the sectors' fields must decide. The tables not
// followed are set aside.
struct Choice {
    std::optional<DiscTable> from;
    std::vector<PlannedRun> runs;
    std::vector<SetAsideTable> setAside;
    std::vector<PlannedRun> setAsideRuns; // what the tables set aside place
};

Choice choose(RunKind kind, TableRuns fixed, TableRuns directory) {
    if (fixed.read && directory.read && fixed.fitsSectors && samePlaces(fixed.runs, directory.runs))
        return {fixed.table, std::move(fixed.runs), {}, {}};
    const bool directoryWins =
        directory.read && directory.fitsSectors &&
        (!fixed.read || !fixed.fitsSectors || directory.runsBorneOut > fixed.runsBorneOut);
    TableRuns* winner = directoryWins                     ? &directory
                        : fixed.read && fixed.fitsSectors ? &fixed
                                                          : nullptr;
    Choice choice;
    for (TableRuns* table : {&fixed, &directory}) {
        if (!table->read || table == winner)
            continue;
        const std::optional<DiscTable> against =
            table->fitsSectors && winner ? std::optional(winner->table) : std::nullopt;
        choice.setAside.push_back(
            {table->table, kind, against, winner ? std::optional(winner->table) : std::nullopt});
        choice.setAsideRuns.insert(choice.setAsideRuns.end(), table->runs.begin(),
                                   table->runs.end());
    }
    if (winner) {
        choice.from = winner->table;
        choice.runs = std::move(winner->runs);
    }
    return choice;
}

// A track of the directory takes the entry points ENTRIES places inside it.
void addEntryPoints(std::vector<PlannedRun>& tracks, const std::vector<EntryPoint>& entries) {
    for (PlannedRun& track : tracks)
        for (const EntryPoint& entry : entries)
            if (entry.lsn >= track.firstLsn && track.endLsn && entry.lsn < *track.endLsn)
                track.entryLsns.push_back(entry.lsn);
}

// The runs of a kind that only tables set aside place: no file will hold them.
std::vector<MissingRun> runsLost(const std::vector<PlannedRun>& setAside,
                                 const std::vector<PlannedRun>& planned) {
    std::vector<MissingRun> lost;
    for (const PlannedRun& run : setAside) {
        const bool kept = std::ranges::any_of(planned, [&](const PlannedRun& p) {
            return p.kind == run.kind && p.number == run.number;
        });
        const bool told = std::ranges::any_of(lost, [&](const MissingRun& m) {
            return m.kind == run.kind && m.number == run.number;
        });
        if (!kept && !told)
            lost.push_back({run.kind, run.number, MissingReason::setAside});
    }
    return lost;
}
} // namespace

DiscPlan planDisc(DiscSectors& disc) {
    VideoCdTables tables = readVideoCdTables(form1Reader(disc));
    const bool entriesRead = tables.entries.has_value();
    Choice tracks =
        choose(RunKind::track,
               checked(disc, DiscTable::entries, RunKind::track, entriesRead,
                       entriesRead ? tracksOfEntries(*tables.entries, tables.trackFiles)
                                   : std::vector<PlannedRun>{},
                       {}),
               checked(disc, DiscTable::directory, RunKind::track, !tables.trackFiles.empty(),
                       runsOfFiles(tables.trackFiles, RunKind::track), {}));
    if (tracks.from == DiscTable::directory && entriesRead)
        addEntryPoints(tracks.runs, *tables.entries);
    std::optional<std::int64_t> firstTrack;
    if (!tracks.runs.empty())
        firstTrack = std::ranges::min(tracks.runs, {}, &PlannedRun::firstLsn).firstLsn;
    const bool infoRead = tables.items.has_value();
    const std::vector<PlannedRun> itemFiles = runsOfFiles(tables.itemFiles, RunKind::item);
    Choice items = choose(
        RunKind::item,
        checked(disc, DiscTable::info, RunKind::item, infoRead,
                infoRead ? itemsOfInfo(*tables.items, tables.itemFiles) : std::vector<PlannedRun>{},
                firstTrack),
        checked(disc, DiscTable::directory, RunKind::item, !itemFiles.empty(), itemFiles,
                firstTrack));
    const bool itemsKnown = items.from.has_value();
    const bool tracksKnown = tracks.from.has_value();
    const bool anyRead = infoRead || entriesRead || tables.directoryRead();
    // The sectors' fields only where the tables fail, and only on a disc that is a Video CD.
    const FirstTrack firstTrackShown = anyRead ? FirstTrack::none : firstTrackOf(disc);
    if (!anyRead && firstTrackShown == FirstTrack::none)
        return {};
    if (!itemsKnown || !tracksKnown) {
        WalkedRuns walked = walkSectorFields(disc, !tracksKnown);
        if (firstTrackShown == FirstTrack::lostTables && walked.items.empty() &&
            walked.tracks.empty())
            return {};
        if (!itemsKnown)
            items.runs = std::move(walked.items);
        if (!tracksKnown)
            tracks.runs = std::move(walked.tracks);
    }
    std::vector<PlannedRun> runs = std::move(tracks.runs);
    runs.insert(runs.end(), std::make_move_iterator(items.runs.begin()),
                std::make_move_iterator(items.runs.end()));
    runs = inDiscOrder(std::move(runs));
    tracks.setAsideRuns.insert(tracks.setAsideRuns.end(), items.setAsideRuns.begin(),
                               items.setAsideRuns.end());
    DiscSummary summary{.tables = std::move(tables),
                        .items = std::ranges::count(runs, RunKind::item, &PlannedRun::kind),
                        .tracks = std::ranges::count(runs, RunKind::track, &PlannedRun::kind),
                        .itemsFrom = itemsKnown ? PlanSource::tables : PlanSource::sectorFields,
                        .tracksFrom = tracksKnown ? PlanSource::tables : PlanSource::sectorFields,
                        .setAside = std::move(tracks.setAside),
                        .setAsideRuns = runsLost(tracks.setAsideRuns, runs)};
    summary.setAside.insert(summary.setAside.end(), items.setAside.begin(), items.setAside.end());
    return {std::move(runs), std::move(summary)};
}

DiscPlan planDisc(const std::vector<ScanTarget>& stretches) {
    if (std::ranges::none_of(stretches, [](const ScanTarget& s) { return s.firstLsn.has_value(); }))
        return {};
    DiscSectors disc(stretches);
    return planDisc(disc);
}

} // namespace tarnwick
