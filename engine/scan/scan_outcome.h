// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What a scan did, handed back to the host, which decides what to show and how to exit.
#pragma once

#include "base/file_checksums.h"
#include "base/file_error.h"
#include "disc/sector_layout.h"
#include "disc/video_cd_tables.h"
#include "mpeg/stream_facts.h"
#include "scan/damaged_ranges.h"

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
    unsigned number = 0;      // the track's or the item's, as the log and its file name give it
    std::int64_t begin = 0;   // input offset of its first sector
    std::int64_t end = 0;     // input offset just past its last sector written
    std::string input = {};   // the file its offsets are in (a sheet's data file)
    std::string output = {};  // the file its payloads went to
    std::int64_t sectors = 0; // payloads written, empty ones filled in included
    // Bytes of one more payload the file holds only in part: a write cut short by a full disk.
    std::int64_t partialBytes = 0;
    // The damaged sectors written, neighbours in the input as one range, in the order written.
    std::vector<DamagedRange> damage = {};
    StreamFacts facts = {}; // what it shows, how long it plays, where its damage and chapters play
    std::optional<std::int64_t> firstLsn = {}; // of its first sector, when the input tells LSNs
    // Sectors of the run the input lacks: it ended before the run's end the disc's tables give.
    // None when the tables do not tell where the run ends.
    std::optional<std::int64_t> cutSectors = {};
    // A track's entry points in the disc's ENTRIES table, its own start first and then its
    // chapters, as LSNs; empty when the disc has none for it.
    std::vector<std::int64_t> entryLsns = {};
    // Of a track split at its entry points: the chapter's place among them, from 1; 0 for a
    // whole track or item.
    unsigned chapter = 0;

    std::int64_t damagedSectors() const { return damagedSectorsIn(damage); }
    std::int64_t bytes() const {
        return sectors * static_cast<std::int64_t>(kPayloadSize) + partialBytes;
    }
};

// Why a run the disc's tables place was not written.
enum class MissingReason {
    outsideInput, // the input ends before it: nothing of it was read
    setAside,     // only a table the sectors or another table contradict places it
    notSelected,  // left out by the user's choice of tracks and items
};

// An item or track the disc's tables place that no file holds.
struct MissingRun {
    RunKind kind = RunKind::track;
    unsigned number = 0; // as its file would have been named
    MissingReason reason = MissingReason::outsideInput;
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

// How a file's runs ended: every one copied to its end (cut: one of them where the input
// ended before the disc's tables end it), or the last cut short by a stop or a failure.
enum class FileEnding { complete, cut, stopped, failed };

// One file the runs went to, as this scan left it: the account of what the scan wrote, built
// as it writes, which the report and both hosts read.
struct OutputFile {
    std::string path = {};
    RunKind kind = RunKind::track;          // its first run's
    unsigned number = 0;                    // its first run's track or item number
    unsigned chapter = 0;                   // its first run's chapter, when it is one
    std::int64_t size = 0;                  // bytes written, which is its size
    std::optional<std::string> sha256 = {}; // of those bytes, when asked for
    std::optional<std::string> md5 = {};    // likewise, for a bag
    // Its runs copied to their end, in the order copied, as indexes into the outcome's runs;
    // the one a stop or failure cut short is the outcome's unfinishedRun.
    std::vector<std::size_t> runs = {};
    FileEnding ending = FileEnding::complete;

    // No run of it was cut short by a stop or failure.
    bool copiedToEnd() const { return ending == FileEnding::complete || ending == FileEnding::cut; }
};

// What the input is read as.
enum class InputKind { image, sheet, drive };

// A file the scan read, checksummed whole: an image, a sheet, a data file a sheet names.
struct InputChecksums {
    std::string path = {};
    Checksums sums = {};
    std::int64_t size = 0;
    bool sheet = false; // the sheet's own text, not a data file
};

// The input as the scan found it.
struct ResolvedInput {
    InputKind kind = InputKind::image;
    // A sheet's text, an image's bytes, a drive's from what was read; none when not known.
    std::optional<std::int64_t> size = {};
    std::vector<ScannedFile> dataFiles = {}; // in the order they were scanned
    // When asked for and the scan went through: the input's own, then each data file's once.
    std::vector<InputChecksums> checksums = {};
};

// What told where a disc's items or tracks lie.
enum class PlanSource { tables, sectorFields };

// The tables that place a disc's runs: INFO its items, ENTRIES its tracks, the directory both.
enum class DiscTable { info, entries, directory };

// A table whose runs of one kind were not followed: one of them began where the sectors show
// no run of its kind begins, or it and another table disagree and the other held.
struct SetAsideTable {
    DiscTable table;
    RunKind kind;
    std::optional<DiscTable> against;    // none: the sectors contradict it
    std::optional<DiscTable> replacedBy; // none: the sectors' fields placed the runs instead
    bool operator==(const SetAsideTable&) const = default;
};

// A Video CD as its own tables describe it, for a disc whose tables or first track were found.
struct DiscSummary {
    VideoCdTables tables; // as read: the disc's kind, album, volume and entry points
    // As the tables or the sectors' fields place them; each the input holds goes to a file of
    // its own, so a cut copy may have fewer files.
    std::int64_t items = 0;
    std::int64_t tracks = 0;
    PlanSource itemsFrom = PlanSource::tables;
    PlanSource tracksFrom = PlanSource::tables;
    std::vector<SetAsideTable> setAside = {};
    // Runs only a table set aside places, which no file holds: told as missing.
    std::vector<MissingRun> setAsideRuns = {};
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
    ResolvedInput input = {};
    std::vector<RunSummary> runs = {};   // every run copied to its end, in the order copied
    std::vector<OutputFile> files = {};  // every file written to, in the order first written
    std::optional<FileError> failure;    // set when failed
    std::optional<std::string> keptFile; // set when declined: the file that was not replaced
    std::string nothingFoundReason;      // set when it finished without a run
    // The run a stop or failure cut short: its payloads up to then are in its file.
    std::optional<RunSummary> unfinishedRun;
    std::optional<DriveReads> drive;   // set when a disc in a drive was read
    std::optional<DiscSummary> disc;   // set when a Video CD's tables or first track were found
    std::vector<std::string> log = {}; // every line the scan logged, "Break" included
    std::vector<MissingRun> missing; // in disc order: cut off, or placed only by a table set aside

    bool finished() const { return status == Status::finished; }
    bool stopped() const { return status == Status::stopped; }
    bool failed() const { return status == Status::failed; }
    bool declined() const { return status == Status::declined; }
    bool foundNothing() const { return finished() && runs.empty(); }
    // Of every file written.
    std::int64_t damagedSectors() const;
    // Written into the file: by its runs, and by the one cut short when it went there.
    std::int64_t damagedSectorsIn(const OutputFile& file) const;
    // The first run copied to its end into the file, whose stream facts the file's are; null
    // when none was.
    const RunSummary* firstRunOf(const OutputFile& file) const;
    // The input ended inside a run or before runs the disc's tables place.
    bool cut() const {
        return std::any_of(missing.begin(), missing.end(),
                           [](const MissingRun& run) {
                               return run.reason == MissingReason::outsideInput;
                           }) ||
               std::any_of(files.begin(), files.end(),
                           [](const OutputFile& file) { return file.ending == FileEnding::cut; });
    }
};

} // namespace tarnwick
