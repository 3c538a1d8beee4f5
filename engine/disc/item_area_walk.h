// Segment play items told by their sectors alone, for a disc whose INFO and directory are lost:
// the sectors of the first track are handed over one by one, in LSN order.
#pragma once

#include "disc/sector_layout.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwick {

struct ItemSpan {
    unsigned number;
    std::int64_t firstLsn;
    std::int64_t endLsn; // just past its last sector
};

class ItemAreaWalk {
  public:
    // The sector at lsn, the one after the last taken. False once the item area is over: the
    // pregap in front of the first MPEG track has begun (150 or more intact, empty,
    // non-real-time Form 2 sectors of file number 0).
    bool take(std::int64_t lsn, const SectorLayout& layout, const Sector& sector);
    // The first track ends here without a pregap stored (the input holds no more of it).
    void end();

    // Whether the item area ended at a pregap: only then was it one.
    bool foundPregap() const { return pregapFound_; }
    // Numbered by their place: (LSN - A) / 150 + 1, A being the first item's LSN rounded down
    // to a second, so a first item whose first sector was lost keeps its number.
    std::vector<ItemSpan> items() const;

  private:
    void open(std::int64_t lsn);
    void close(std::int64_t endLsn);

    struct Found {
        std::int64_t firstLsn;
        std::int64_t endLsn;
    };
    std::vector<Found> found_;
    std::optional<std::int64_t> openItem_; // the first LSN of an item not yet ended
    std::int64_t lastLsn_ = -1;
    std::int64_t pregapSectors_ = 0; // in a row, up to the last sector taken
    bool pregapFound_ = false;
};

} // namespace tarnwick
