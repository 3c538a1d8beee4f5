// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A Video CD's items and tracks told by its sectors alone, for a disc whose tables are lost:
// its sectors are handed over one by one, in LSN order.
#pragma once

#include "disc/sector_layout.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwick {

struct SectorSpan {
    unsigned number;
    std::int64_t firstLsn;
    std::int64_t endLsn; // just past its last sector
};

class SectorFieldWalk {
  public:
    // The sector at lsn, the one after the last taken.
    void take(std::int64_t lsn, const SectorLayout& layout, const Sector& sector);
    // The input holds no sectors from the one after the last taken up to the next one handed
    // over, as a track-at-once image stores no pregaps: a track ends here.
    void gap();
    // The last sector was taken.
    void end();

    // Whether the first track, the item area, has ended: at a pregap, or at a gap. Only then
    // was it one.
    bool itemAreaEnded() const { return itemAreaEnded_; }
    // Numbered by their place: (LSN - A) / 150 + 1, A being the first item's LSN rounded down
    // to a second, so a first item whose first sector was lost keeps its number.
    std::vector<SectorSpan> items() const;
    // The stretches between pregaps behind the item area, numbered from 1 in disc order.
    std::vector<SectorSpan> tracks() const;

  private:
    struct Span {
        std::int64_t firstLsn;
        std::int64_t endLsn;
    };

    void takeInItemArea(std::int64_t lsn, const SectorLayout& layout, const Sector& sector,
                        bool intact);
    void endTrack(std::int64_t endLsn);
    void endItem(std::int64_t endLsn);
    std::int64_t pregapStart() const { return lastLsn_ + 1 - pregapSectors_; }

    std::vector<Span> items_;
    std::vector<Span> tracks_;
    std::optional<std::int64_t> openItem_;  // the first LSN of an item not yet ended
    std::optional<std::int64_t> openTrack_; // the first LSN of a track not yet ended
    bool itemAreaEnded_ = false;
    std::int64_t lastLsn_ = -1;
    std::int64_t pregapSectors_ = 0; // pregap sectors in a row, up to the last sector taken
};

} // namespace tarnwick
