// A stretch of a data file that a sheet says holds Mode 2 sectors, before its name is resolved.
#pragma once

#include "disc/sector_layout.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick {

struct TrackStretch {
    std::string file; // the name as the sheet writes it
    const SectorLayout* layout;
    std::int64_t begin = 0;          // byte offset of the first sector in the file
    std::optional<std::int64_t> end; // byte offset just past the last sector; none: the file's end
};

} // namespace tarnwick
