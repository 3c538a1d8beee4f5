// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Why the scan of a cue sheet's or TOC file's data files found no MPEG run.
#pragma once

#include "source/scan_target.h"

#include <string>
#include <vector>

namespace tarnwick {

// The text that follows "No MPEG data found: " for a sheet whose targets were scanned: what is
// wrong with the sheet itself (no Mode 2 track; a track that begins past the end of its data
// file), else what a short look at its first data file tells. Never throws.
std::string whySheetFoundNothing(const std::vector<ScanTarget>& targets);

} // namespace tarnwick
