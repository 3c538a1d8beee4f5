// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A file of the directory adds an end to a run of INFO or ENTRIES only when it begins where
// that run does and bears its number.
#include "scan/table_runs.h"

#include "disc/cd_address.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace tarnwick {

namespace {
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

// The end the directory gives a run that begins at lsn, when a file of that number does.
template <typename NumberOf>
std::optional<std::int64_t> fileEnd(const std::vector<DiscFile>& files, NumberOf numberOf,
                                    unsigned number, std::int64_t lsn) {
    for (const DiscFile& file : files)
        if (numberOf(file) == number && file.lsn == lsn && file.sectors > 0)
            return file.lsn + file.sectors;
    return std::nullopt;
}
} // namespace

std::optional<unsigned> sequenceNumber(const DiscFile& file) {
    return numberInName(file.name, "AVSEQ", 2, 98);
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

} // namespace tarnwick
