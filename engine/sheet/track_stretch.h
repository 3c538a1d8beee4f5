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
    // Sectors of the disc between the stretch before and this one that no file holds: a cue
    // sheet's PREGAP and POSTGAP, a TOC file's PREGAP, ZERO and SILENCE.
    std::int64_t unstoredBefore = 0;
    // A track the scan leaves out (audio, Mode 1) lies between the stretch before and this
    // one: where this one lies on the disc cannot be told.
    bool followsLeftOut = false;
};

} // namespace tarnwick
