// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// How a scan reads and writes, given once in its request: the engine reads it, the report
// records it as given.
#pragma once

#include "scan/run_selection.h"

#include <string>

namespace tarnwick {

// How an image's sectors are laid out: as the user chose, or as the image shows.
enum class SectorSize { detect, raw2352, plain2336 };

struct ScanSettings {
    // A sheet's track modes and a drive's 2336-byte sectors decide for themselves.
    SectorSize sectorSize = SectorSize::detect;
    // Also end a run where the sectors' track number changes, and leave out the empty sectors
    // that end it. As given at the start; a host may change it for the runs still to come
    // (ScanHost::autoEndingNow).
    bool autoEnding = false;
    // Runs go to BASE-TRACK.mpg, BASE-itemNNNN.mpg, or BASE.mpg for a .DAT input.
    std::string outputBase = {};
    // Check every sector for damage and report damaged sectors written into a run.
    bool verifySectors = true;
    // Further reads of a drive's sector that fails or is damaged.
    int retries = 3;
    // Hash every output file's bytes as they are written, for a report.
    bool digestOutputs = false;
    // Checksum the input and every data file whole from the bytes read, for a report.
    bool checksumInputs = false;
    // Also take every output file's MD5, for a bag's second manifest.
    bool md5Outputs = false;
    // The tracks and items written: tracks by their numbers in the file names (on an input
    // without tables, the run numbers the scan finds), items by their ITEM numbers.
    RunSelection tracks = {};
    RunSelection items = {};
    // A track with more than one entry point goes to one file per chapter, BASE-N-chapterNN.mpg,
    // each from its entry's sector up to the next entry.
    bool splitChapters = false;
    // False: the runs are found and summed up as a scan would write them, and no file is
    // written.
    bool writeFiles = true;
    // Open no output file: the bytes are only counted, and hashed when digestOutputs asks, so
    // that a fuzzer can try hundreds of discs a second without a file system.
    bool countOutputsOnly = false;
};

} // namespace tarnwick
