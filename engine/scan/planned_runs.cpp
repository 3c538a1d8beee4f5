// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A planned run's margin test, summary and file name, and where an image's sectors lie on its
// disc.
#include "scan/planned_runs.h"

#include "disc/sector_check.h"
#include "scan/output_names.h"
#include "sheet/nero_image.h"

#include <array>

namespace tarnwick {

bool isEmptyMargin(const SectorLayout& layout, const Sector& sector) {
    return hasEmptyPayload(sector) && !isDamaged(layout, sector);
}

bool keepsFrontMargin(const PlannedRun& run) {
    return run.chapter > 1;
}

bool keepsEmptyEnd(const PlannedRun& run) {
    return run.chapter > 0 && run.chapter < run.entryLsns.size();
}

std::vector<PlannedRun> splitAtChapters(const std::vector<PlannedRun>& runs) {
    std::vector<PlannedRun> split;
    for (const PlannedRun& run : runs) {
        if (run.kind != RunKind::track || run.entryLsns.size() < 2) {
            split.push_back(run);
            continue;
        }
        const std::vector<std::int64_t>& entries = run.entryLsns;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            PlannedRun chapter = run;
            chapter.firstLsn = i == 0 ? run.firstLsn : entries[i];
            chapter.endLsn = i + 1 < entries.size() ? std::optional(entries[i + 1]) : run.endLsn;
            chapter.chapter = static_cast<unsigned>(i + 1);
            split.push_back(std::move(chapter));
        }
    }
    return split;
}

bool isChosen(const ScanSettings& settings, RunKind kind, unsigned number) {
    return kind == RunKind::item ? settings.items.has(number) : settings.tracks.has(number);
}

RunSummary plannedRunSummary(const PlannedStretch& planned, const SectorLayout& layout,
                             std::int64_t begin, std::int64_t end) {
    const auto size = static_cast<std::int64_t>(layout.sectorSize);
    RunSummary run{
        .kind = planned.run.kind, .number = planned.run.number, .begin = begin, .end = end};
    run.firstLsn = planned.firstLsn + (begin - planned.begin) / size;
    run.entryLsns = planned.run.entryLsns;
    run.chapter = planned.run.chapter;
    return run;
}

std::string plannedOutputName(const PlannedRun& run, const std::string& base, bool singleOutput) {
    if (run.kind == RunKind::item)
        return itemOutputName(base, singleOutput, run.number);
    if (run.chapter > 0 && !singleOutput)
        return chapterOutputName(base, run.number, run.chapter);
    return outputName(base, singleOutput, run.number);
}

std::vector<ScanTarget> imageExtents(ByteSource& image, const SectorLayout& layout) {
    std::vector<ScanTarget> nero = neroTracks(image);
    if (!nero.empty())
        return nero;
    std::array<std::uint8_t, RiffTag.size()> head{};
    const iovec vec{head.data(), head.size()};
    const std::int64_t got = image.readv({&vec, 1}, 0);
    if (got == static_cast<std::int64_t>(head.size()) && head == RiffTag)
        return {};
    return {{.path = image.name(), .layout = &layout, .begin = 0, .end = {}, .firstLsn = 0}};
}

} // namespace tarnwick
