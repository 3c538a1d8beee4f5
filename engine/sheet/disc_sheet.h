// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A cue sheet or cdrdao TOC file handed over instead of the image: the Mode 2 stretches of its
// data files to scan.
#pragma once

#include "source/scan_target.h"

#include <string>
#include <vector>

namespace tarnwick {

// A name ending in .cue or .toc, in any letter case.
bool isDiscSheet(const std::string& path);

// The data files' stretches that hold Mode 2 tracks, in the sheet's order, each with the layout
// its track mode gives. Audio, Mode 1 and Mode 2 Form 1 tracks are left out, so an audio track of
// a mixed-mode disc is never taken for a stream; neighbouring tracks of one file and layout
// become one target, and each byte of a data file lies in one target only, however the sheet
// names the file (DataFileStretches). Each target has the LSN of its first sector where the
// sheet tells it: its stretches follow one another on the disc from LSN 0, behind the PREGAP,
// POSTGAP, ZERO and SILENCE sectors no file holds. Empty when the disc has no Mode 2 track.
// Throws FileError naming the sheet when it can't be read or is malformed (the reason says
// how, and the line says where when one line is at fault), and naming a data file of a Mode 2
// track that is not there. A sheet that is no file (a pipe) is refused without waiting.
std::vector<ScanTarget> readDiscSheet(const std::string& sheetPath);

} // namespace tarnwick
