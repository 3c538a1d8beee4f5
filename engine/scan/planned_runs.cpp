// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A planned run's margin test, summary and file name, and where an image's sectors lie on its
// disc.
#include "scan/planned_runs.h"

#include "base/file_extension.h"
#include "disc/cd_address.h"
#include "disc/sector_check.h"
#include "disc/vcd_info.h"
#include "scan/output_names.h"
#include "sheet/nero_image.h"

#include <algorithm>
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

namespace {
// The LSN a sector's header gives: MM:SS:FF in BCD behind the sync pattern, 150 sectors ahead
// of the LSN. None when it has no sync pattern or no address.
std::optional<std::int64_t> addressInHeader(std::span<const std::uint8_t> head) {
    const bool synced = head[0] == 0 && head[kSyncSize - 1] == 0 &&
                        std::all_of(head.begin() + 1, head.begin() + kSyncSize - 1,
                                    [](std::uint8_t byte) { return byte == 0xFF; });
    const std::optional<unsigned> minutes = bcdValue(head[kSyncSize]);
    const std::optional<unsigned> seconds = bcdValue(head[kSyncSize + 1]);
    const std::optional<unsigned> frames = bcdValue(head[kSyncSize + 2]);
    if (!synced || !minutes || !seconds || !frames)
        return std::nullopt;
    return (static_cast<std::int64_t>(*minutes) * 60 + *seconds) * kSectorsPerSecond + *frames -
           kPregapSectors;
}

// The LSN of the image's first sector, from the first header among the sectors where the
// first track's pregap and tables lie (a disc-at-once image may store the pregap zeroed, so
// LSN -150 at its first byte). Zero when the layout has no header or none holds an address.
std::int64_t firstLsnByHeaders(ByteSource& image, const SectorLayout& layout) {
    if (layout.subheaderAt < kSyncSize + kHeaderSize)
        return 0;
    const auto size = static_cast<std::int64_t>(layout.sectorSize);
    for (std::int64_t sector = 0; sector <= kPregapSectors + kInfoLsn; ++sector) {
        std::array<std::uint8_t, kSyncSize + kHeaderSize> head{};
        const IoSlice vec{head.data(), head.size()};
        if (image.readAt({&vec, 1}, sector * size) != static_cast<std::int64_t>(head.size()))
            return 0;
        if (const std::optional<std::int64_t> lsn = addressInHeader(head))
            return *lsn - sector;
    }
    return 0;
}
} // namespace

bool neroTableLost(const std::string& path, const std::vector<ScanTarget>& extents) {
    return hasExtension(path, "nrg") && extents.size() == 1 && !extents.front().end;
}

std::vector<ScanTarget> imageExtents(ByteSource& image, const SectorLayout& layout) {
    std::vector<ScanTarget> nero = neroTracks(image);
    if (!nero.empty())
        return nero;
    if (hasExtension(image.name(), "nrg"))
        return {{.path = image.name(),
                 .layout = &layout,
                 .begin = 0,
                 .end = {},
                 .firstLsn = firstLsnByHeaders(image, layout)}};
    std::array<std::uint8_t, RiffTag.size()> head{};
    const IoSlice vec{head.data(), head.size()};
    const std::int64_t got = image.readAt({&vec, 1}, 0);
    if (got == static_cast<std::int64_t>(head.size()) && head == RiffTag)
        return {};
    return {{.path = image.name(), .layout = &layout, .begin = 0, .end = {}, .firstLsn = 0}};
}

} // namespace tarnwick
