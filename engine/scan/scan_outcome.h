// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What a scan did, handed back to the host, which decides what to show and how to exit.
#pragma once

#include "base/file_error.h"
#include "disc/stream_facts.h"
#include "disc/vcd_info.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// A run copies an MPEG track, or a segment play item of a disc's first track (a menu's still
// or motion clip), known as such from the disc's tables.
enum class RunKind { track, item };

// One MPEG run as it was copied.
struct RunSummary {
    RunKind kind = RunKind::track;
    unsigned track = 0;     // its number, as the log and its file name give it: an item's for items
    std::int64_t begin = 0; // input offset of its first sector
    std::int64_t end = 0;   // input offset just past its last sector written
    std::int64_t damagedSectors = 0;
    std::int64_t firstDamagedAt = -1;         // input offset of the first damaged sector written
    std::string input = {};                   // the file its offsets are in (a sheet's data file)
    std::string output = {};                  // the file its payloads went to
    std::int64_t sectors = 0;                 // payloads written, empty ones filled in included
    std::vector<std::int64_t> damagedAt = {}; // input offset of every damaged sector written
    std::int64_t bytesWritten = 0;
    StreamFacts facts = {}; // what it shows, how long it plays, where its damage and chapters play
    std::optional<std::int64_t> firstLsn = {}; // of its first sector, when the input tells LSNs
    // Sectors of the run the input lacks: it ended before the run's end the disc's tables give.
    // None when the tables do not tell where the run ends.
    std::optional<std::int64_t> cutSectors = {};
    // A track's entry points in the disc's ENTRIES table, its own start first and then its
    // chapters, as LSNs; empty when the disc has none for it.
    std::vector<std::int64_t> entryLsns = {};
};

// An item or track the disc's tables place beyond the end of the input: nothing of it was read.
struct MissingRun {
    RunKind kind = RunKind::track;
    unsigned number = 0; // as its file would have been named
};

// How the layout of a file scanned was chosen.
enum class LayoutChoice { given, detected, sheet, drive };

// One file or stretch of a file that was scanned: a whole image, or a sheet's Mode 2 tracks.
struct ScannedFile {
    std::string path = {};
    std::int64_t size = 0;
    std::int64_t begin = 0; // where the scan began
    std::int64_t end = 0;   // and where it was to end
    std::string methodLabel = {};
    LayoutChoice layoutChoice = LayoutChoice::given;
};

// One file the runs went to, as this scan left it.
struct OutputFile {
    std::string path = {};
    std::int64_t size = 0;             // bytes written, which is its size
    std::optional<std::string> sha256; // of those bytes, when asked for
};

// What told where a disc's items or tracks lie.
enum class PlanSource { tables, sectorFields };

// A Video CD as its own tables describe it, for a disc whose tables or first track were found.
struct DiscSummary {
    std::optional<VideoCdKind> kind;     // from INFO, else ENTRIES, when either tells it
    std::optional<InfoHeader> info;      // INFO's head, when INFO was read
    std::optional<std::string> volumeId; // the ISO 9660 volume's, when its descriptor was read
    bool entriesRead = false;            // ENTRIES was read intact
    bool directoryRead = false;          // SEGMENT, MPEGAV or MPEG2 named files
    // As the tables or the sectors' fields place them; each the input holds goes to a file of
    // its own, so a cut copy may have fewer files.
    std::int64_t items = 0;
    std::int64_t tracks = 0;
    std::optional<std::int64_t> entryPoints; // ENTRIES' count, when it was read
    PlanSource itemsFrom = PlanSource::tables;
    PlanSource tracksFrom = PlanSource::tables;
};

// A drive's sectors read again: those that then read sound, and those that never did.
struct DriveReads {
    std::int64_t recovered = 0;
    std::int64_t damaged = 0;
    std::vector<std::int64_t> recoveredAt = {}; // input offsets of those recovered
};

struct ScanOutcome {
    // declined: the host would not let an existing file be replaced, and the scan ended there.
    enum class Status { finished, stopped, failed, declined };

    Status status = Status::finished;
    std::vector<RunSummary> runs;        // every run copied, also before a stop or failure
    std::optional<FileError> failure;    // set when failed
    std::optional<std::string> keptFile; // set when declined: the file that was not replaced
    std::string nothingFoundReason;      // set when it finished without a run
    // The run a stop or failure cut short: its payloads up to then are in its file.
    std::optional<RunSummary> unfinishedRun;
    std::vector<ScannedFile> scanned; // in the order they were scanned
    std::vector<OutputFile> outputs;  // in the order they were first written to
    std::optional<DriveReads> drive;  // set when a disc in a drive was read
    std::optional<DiscSummary> disc;  // set when a Video CD's tables or first track were found
    std::vector<MissingRun> missing;  // in disc order, when the input was cut

    bool finished() const { return status == Status::finished; }
    bool stopped() const { return status == Status::stopped; }
    bool failed() const { return status == Status::failed; }
    bool declined() const { return status == Status::declined; }
    bool foundNothing() const { return finished() && runs.empty(); }
    // The input ended inside a run or before runs the disc's tables place.
    bool cut() const {
        return !missing.empty() || std::any_of(runs.begin(), runs.end(), [](const RunSummary& run) {
            return run.cutSectors.value_or(0) > 0;
        });
    }
};

} // namespace tarnwick
