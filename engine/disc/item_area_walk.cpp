// An item begins at a stream start, or at the first non-empty real-time Form 2 sector after an
// item ended; it ends with its end code or its end-of-file mark, that sector included.
#include "disc/item_area_walk.h"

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

bool beginsItem(const SectorLayout& layout, const Sector& sector) {
    if (streamStartOf(layout, sector) != StreamStart::none)
        return true;
    const std::uint8_t mode = submode(layout, sector);
    return (mode & kSubmodeRealTime) && (mode & kSubmodeForm2) && !hasEmptyPayload(sector);
}

bool endsItem(const SectorLayout& layout, const Sector& sector, bool intact) {
    return hasEndTag(layout, sector) || (intact && (submode(layout, sector) & kSubmodeEndOfFile));
}
} // namespace

bool ItemAreaWalk::take(std::int64_t lsn, const SectorLayout& layout, const Sector& sector) {
    if (pregapFound_)
        return false;
    lastLsn_ = lsn;
    // isDamaged also fails a Form 1 sector: neither kind begins or ends an item by its marks.
    const bool intact = !isDamaged(layout, sector);
    if (isPregapSector(layout, sector, intact)) {
        if (++pregapSectors_ >= kPregapSectors) {
            pregapFound_ = true;
            close(lsn - pregapSectors_ + 1);
            return false;
        }
        return true;
    }
    pregapSectors_ = 0;
    const bool starts = streamStartOf(layout, sector) != StreamStart::none;
    if (openItem_ && starts)
        close(lsn); // an item whose end was lost: the next one's start ends it
    if (!openItem_ && beginsItem(layout, sector))
        open(lsn);
    if (openItem_ && endsItem(layout, sector, intact))
        close(lsn + 1);
    return true;
}

void ItemAreaWalk::end() {
    close(lastLsn_ + 1 - pregapSectors_);
}

void ItemAreaWalk::open(std::int64_t lsn) {
    openItem_ = lsn;
}

void ItemAreaWalk::close(std::int64_t endLsn) {
    if (!openItem_)
        return;
    if (endLsn > *openItem_)
        found_.push_back({*openItem_, endLsn});
    openItem_.reset();
}

std::vector<ItemSpan> ItemAreaWalk::items() const {
    std::vector<ItemSpan> items;
    if (found_.empty())
        return items;
    const std::int64_t areaStart = found_.front().firstLsn / kSectorsPerSecond * kSectorsPerSecond;
    for (const Found& item : found_) {
        const auto number =
            static_cast<unsigned>((item.firstLsn - areaStart) / kSegmentUnitSectors + 1);
        items.push_back({number, item.firstLsn, item.endLsn});
    }
    return items;
}

} // namespace tarnwick
