// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The runs each of a Video CD's tables places on its own: INFO's items, ENTRIES' tracks, and
// the directory's of both.
#pragma once

#include "disc/video_cd_tables.h"
#include "scan/disc_plan.h"

#include <vector>

namespace tarnwick {

// INFO's items, each ending where its units end, or earlier where its SEGMENT file does.
std::vector<PlannedRun> itemsOfInfo(const std::vector<SegmentItem>& items,
                                    const std::vector<DiscFile>& files);
// ENTRIES' tracks: each from its first entry to its AVSEQ file's end, else to the next track's
// pregap.
std::vector<PlannedRun> tracksOfEntries(const std::vector<EntryPoint>& entries,
                                        const std::vector<DiscFile>& files);
// The directory's runs of a kind: ITEMnnnn files for items, AVSEQnn files for tracks.
std::vector<PlannedRun> runsOfFiles(const std::vector<DiscFile>& files, RunKind kind);
// The number of a track's AVSEQnn file; none for another name.
std::optional<unsigned> sequenceNumber(const DiscFile& file);

} // namespace tarnwick
