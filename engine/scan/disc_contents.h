// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What a scan of an input would write, found without writing a file: from the disc's own tables
// and a few sectors at the ends of each run where it has them, else by a scan that writes
// nothing.
#pragma once

#include "mpeg/stream_facts.h"
#include "scan/scan_input.h"
#include "scan/scan_outcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// An entry point of a track, and where it plays from the track's start.
struct ContentsChapter {
    unsigned number = 0; // its place among the track's entry points, from 1
    std::optional<std::int64_t> lsn = {};
    std::optional<PlayTime> playsAt = {}; // none when the stamps around it were not read
};

// One file a scan would write.
struct ContentsFile {
    std::string name = {}; // as the scan would write it
    RunKind kind = RunKind::track;
    unsigned number = 0;  // the track's or the item's
    unsigned chapter = 0; // of a track split at its entry points, from 1; 0 for a whole one
    std::optional<std::int64_t> firstLsn = {};
    std::int64_t sectors = 0; // written to it
    StreamFacts facts = {};   // the picture, its size, how long it plays
    std::vector<ContentsChapter> chapters = {};
    // Where its first sector written lies, and in what layout: the first picture begins in its
    // payload.
    std::string input = {};
    std::int64_t firstSectorAt = 0;
    const SectorLayout* layout = nullptr;

    // Bytes the scan writes to it from an intact input.
    std::int64_t size() const { return sectors * static_cast<std::int64_t>(kPayloadSize); }
    // "still", "motion item", "track" or "chapter".
    std::string kindText() const;
};

struct DiscContents {
    std::vector<ContentsFile> files = {}; // in the order the scan writes them
    // The look as a scan's outcome that wrote nothing: its status, failure, input and the disc
    // as its tables tell it.
    ScanOutcome outcome = {};
    bool fromTables = false; // only the tables and the ends of each run were read
};

// Describes an input as scanInput would scan it with these settings (only the tracks and
// items chosen, chapters split when asked). A disc with tables is read only there and at the
// ends of its runs; any other input is scanned through, with progress and Stop, writing
// nothing.
DiscContents describeInput(const ScanRequest& request, ScanHost& host);

// The same for bytes already open, as scanSource scans them.
DiscContents describeSource(ByteSource& source, const SectorLayout& layout, ScanHost& host,
                            const ScanSettings& settings = {});

// The track and item numbers an input's contents have, for checking a choice of them.
std::vector<unsigned> numbersOf(const DiscContents& contents, RunKind kind);

} // namespace tarnwick
