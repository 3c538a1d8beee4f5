// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A pregap is 150 or more intact, empty, non-real-time Form 2 sectors of file number 0; the
// first one ends the item area. There an item begins at a stream start, or at the first
// non-empty real-time Form 2 sector after an item ended, and ends with its end code or its
// end-of-file mark, that sector included. Behind it every stretch between pregaps is a track;
// end-of-file marks end no track, since a VCD track puts one on the last sector of its empty
// rear margin.
#include "disc/sector_field_walk.h"

#include <algorithm>

#include "disc/cd_address.h"
#include "disc/sector_check.h"
#include "disc/stream_start.h"
#include "disc/vcd_info.h"

namespace tarnwick {

namespace {
bool isPregapSector(const SectorLayout& layout, const Sector& sector, bool intact) {
    return intact && !(submode(layout, sector) & kSubmodeRealTime) &&
           trackNumber(layout, sector) == 0 && hasEmptyPayload(sector);
}

bool endsItem(const SectorLayout& layout, const Sector& sector, bool intact) {
    return hasEndTag(sector) || (intact && (submode(layout, sector) & kSubmodeEndOfFile));
}

std::vector<SectorSpan> numbered(const auto& spans, auto numberOf) {
    std::vector<SectorSpan> numberedSpans;
    for (const auto& span : spans)
        numberedSpans.push_back({numberOf(span), span.firstLsn, span.endLsn});
    return numberedSpans;
}
} // namespace

void SectorFieldWalk::take(std::int64_t lsn, const SectorLayout& layout, const Sector& sector) {
    lastLsn_ = lsn;
    // isDamaged also fails a Form 1 sector: neither kind begins or ends an item by its marks.
    const bool intact = !isDamaged(layout, sector);
    if (isPregapSector(layout, sector, intact)) {
        if (++pregapSectors_ == kPregapSectors) {
            endItem(pregapStart());
            endTrack(pregapStart());
            itemAreaEnded_ = true;
        }
        return;
    }
    pregapSectors_ = 0;
    if (!itemAreaEnded_)
        takeInItemArea(lsn, layout, sector, intact);
    else if (!openTrack_)
        openTrack_ = lsn;
}

void SectorFieldWalk::takeInItemArea(std::int64_t lsn, const SectorLayout& layout,
                                     const Sector& sector, bool intact) {
    // In front of the segment area lie the disc's tables: a start pattern in their data begins
    // no item.
    if (lsn < kSegmentAreaLsn)
        return;
    if (openItem_ && streamStartOf(sector) != StreamStart::none)
        endItem(lsn); // an item whose end was lost: the next one's start ends it
    if (!openItem_ && beginsItem(layout, sector))
        openItem_ = lsn;
    if (openItem_ && endsItem(layout, sector, intact))
        endItem(lsn + 1);
}

void SectorFieldWalk::gap() {
    end();
    itemAreaEnded_ = true;
    pregapSectors_ = 0;
}

void SectorFieldWalk::end() {
    endItem(pregapStart());
    endTrack(pregapStart());
}

void SectorFieldWalk::endItem(std::int64_t endLsn) {
    if (openItem_ && endLsn > *openItem_)
        items_.push_back({*openItem_, endLsn});
    openItem_.reset();
}

void SectorFieldWalk::endTrack(std::int64_t endLsn) {
    if (openTrack_ && endLsn > *openTrack_)
        tracks_.push_back({*openTrack_, endLsn});
    openTrack_.reset();
}

std::vector<SectorSpan> SectorFieldWalk::items() const {
    if (items_.empty())
        return {};
    const std::int64_t areaStart = items_.front().firstLsn / kSectorsPerSecond * kSectorsPerSecond;
    // Items of a made disc each begin a unit of their own; two in one unit (a damaged or
    // hostile copy) must still go to two files, so a number never repeats.
    unsigned previous = 0;
    return numbered(items_, [&](const Span& item) {
        const auto byPlace =
            static_cast<unsigned>((item.firstLsn - areaStart) / kSegmentUnitSectors + 1);
        previous = std::max(byPlace, previous + 1);
        return previous;
    });
}

std::vector<SectorSpan> SectorFieldWalk::tracks() const {
    unsigned next = 0;
    return numbered(tracks_, [&](const Span&) { return ++next; });
}

} // namespace tarnwick
