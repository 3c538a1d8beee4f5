// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a CDRWIN cue sheet into the stretches of its data files that hold Mode 2 tracks.
#pragma once

#include "sheet/sheet_gap.h"
#include "source/scan_target.h"

#include <string_view>
#include <vector>

namespace tarnwick {

// The stretches in the order the sheet names them, each track's pregap sectors included; each
// target's path is the file name as the sheet writes it.
// Throws SheetError, with the line at fault where one is, when the text is no cue sheet, names
// an unknown track mode, holds a bad time or keeps a Mode 2 track in a form the scan can't read.
// gaps, when given, gets what lies in front of each stretch on the disc.
std::vector<ScanTarget> readCueSheet(std::string_view text, std::vector<SheetGap>* gaps = nullptr);

} // namespace tarnwick
