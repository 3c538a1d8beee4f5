// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One pass over one stretch of an input: search for each MPEG run's start sector and copy the
// run into its .mpg file.
#pragma once

#include "base/file_identity.h"
#include "disc/sector_layout.h"
#include "scan/output_files.h"
#include "scan/scan_host.h"
#include "scan/scan_outcome.h"
#include "scan/svcd_track_numbers.h"
#include "scan/target_plan.h"
#include "source/byte_source.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarnwick {

struct ScanOptions {
    // Check every sector for damage and report damaged sectors written into a run.
    bool verifySectors = true;
    // Hash every output file's bytes as they are written, for a report.
    bool digestOutputs = false;
    // Checksum the input and every data file whole from the bytes read, for a report.
    bool checksumInputs = false;
    // Also take every output file's MD5, for a bag's second manifest.
    bool md5Outputs = false;
};

// What lives as long as the whole scan of one input, across the data files of a sheet: output
// names are shared, so a name met twice is appended to.
struct ScanSession {
    ScanHost& host;
    ScanOptions options;
    ScanOutcome& outcome;
    LayoutChoice layoutChoice; // how the layouts handed to scanTarget were chosen
    OutputFiles outputsWritten{options.digestOutputs, options.md5Outputs};
    SvcdTrackNumbers svcdTracks{};
    std::optional<std::string> keptFile{}; // an existing file the host would not let be replaced
};

// Scans source from begin up to end (its size when none) in layout, logging its setup line
// first. entryPoints: input offsets of the sectors where a player may begin to play (the disc's
// ENTRIES table), ascending; a run that holds more than one gets chapters. plan: the runs the
// disc's tables place in this stretch, each copied whole and on its own. False when the host
// asked to stop or would not let a file be replaced (keptFile then names it). Throws FileError
// when a file operation fails.
bool scanTarget(ScanSession& session, ByteSource& source, const SectorLayout& layout,
                std::int64_t begin = 0, std::optional<std::int64_t> end = std::nullopt,
                std::span<const std::int64_t> entryPoints = {}, const TargetPlan& plan = {});

} // namespace tarnwick
