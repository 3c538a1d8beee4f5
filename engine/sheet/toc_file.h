// Reads a cdrdao TOC file into the stretches of its data files that hold Mode 2 tracks.
#pragma once

#include "sheet/track_stretch.h"

#include <string_view>
#include <vector>

namespace tarnwick {

// The stretches in the order the file names them, data before a track's START included.
// Throws std::system_error with a TarnwickErrc when the text is no TOC file, names an unknown
// track mode, holds a bad length or offset or keeps a Mode 2 track in a form the scan can't read.
std::vector<TrackStretch> readTocFile(std::string_view text);

} // namespace tarnwick
