// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// How a run the disc's tables plan is begun, named and summed up.
#pragma once

#include "scan/scan_outcome.h"
#include "scan/scan_settings.h"
#include "scan/target_plan.h"

#include <string>

namespace tarnwick {

// An intact sector without user data: a VCD track's margin, a pregap, an item's filler. A
// damaged sector is never one, so a planned run keeps a damaged first sector.
bool isEmptyMargin(const SectorLayout& layout, const Sector& sector);

// A chapter after its track's first begins at its entry's sector whatever it holds, and one
// before its track's last keeps its empty sectors at the end: the track's file has them, as
// the next chapter's data follows them.
bool keepsFrontMargin(const PlannedRun& run);
bool keepsEmptyEnd(const PlannedRun& run);

// Each track with more than one entry point as one run per chapter, from its entry's sector up
// to the next entry; the last chapter ends where the track does.
std::vector<PlannedRun> splitAtChapters(const std::vector<PlannedRun>& runs);

// Whether the settings have the scan write this run.
bool isChosen(const ScanSettings& settings, RunKind kind, unsigned number);

// The summary of a planned run whose first sector written lies at `begin`, `end` just past it.
RunSummary plannedRunSummary(const PlannedStretch& planned, const SectorLayout& layout,
                             std::int64_t begin, std::int64_t end);

// base-N.mpg for a track, base-N-chapterNN.mpg for its chapter, base-itemNNNN.mpg for an item,
// base.mpg for every run of a single output.
std::string plannedOutputName(const PlannedRun& run, const std::string& base, bool singleOutput);

// Where the sectors of an image lie on its disc: from LSN 0 at its first byte, or as a Nero
// image's track table says; none for a .DAT file, whose stream is no disc. Throws FileError.
// A Nero image whose track table is lost (cut short, or its end overwritten) is placed by the
// address in its first sector's header when its sectors carry one, else from LSN 0 on, which
// the check of the planned runs then finds wrong for a track-at-once image.
std::vector<ScanTarget> imageExtents(ByteSource& image, const SectorLayout& layout);

// Whether the image is a Nero image (.nrg) whose sectors no track table placed.
bool neroTableLost(const std::string& path, const std::vector<ScanTarget>& extents);

} // namespace tarnwick
