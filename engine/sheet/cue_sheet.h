// Reads a CDRWIN cue sheet into the stretches of its data files that hold Mode 2 tracks.
#pragma once

#include "sheet/track_stretch.h"

#include <string_view>
#include <vector>

namespace tarnwick {

// The stretches in the order the sheet names them, each track's pregap sectors included.
// Throws std::system_error with a TarnwickErrc when the text is no cue sheet, names an unknown
// track mode, holds a bad time or keeps a Mode 2 track in a form the scan can't read.
std::vector<TrackStretch> readCueSheet(std::string_view text);

} // namespace tarnwick
