// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a cdrdao TOC file into the stretches of its data files that hold Mode 2 tracks.
#pragma once

#include "sheet/sheet_gap.h"
#include "source/scan_target.h"

#include <string_view>
#include <vector>

namespace tarnwick {

// The stretches in the order the file names them, data before a track's START included; each
// target's path is the file name as the TOC file writes it.
// Throws SheetError, with the line at fault where one is, when the text is no TOC file, names an
// unknown track mode, holds a bad length or offset or keeps a Mode 2 track in a form the scan
// can't read. gaps, when given, gets what lies in front of each stretch on the disc.
std::vector<ScanTarget> readTocFile(std::string_view text, std::vector<SheetGap>* gaps = nullptr);

} // namespace tarnwick
