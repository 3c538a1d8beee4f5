// What a scan did, handed back to the host, which decides what to show and how to exit.
#pragma once

#include "base/file_error.h"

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
    std::int64_t firstDamagedAt = -1;          // input offset of the first damaged sector written
    std::string output = {};                   // the file it was written to
    std::optional<std::int64_t> firstLsn = {}; // of its first sector, when the input tells LSNs
    // Sectors of the run the input lacks: it ended before the run's end the disc's tables give.
    std::int64_t cutSectors = 0;
    // A track's entry points in the disc's ENTRIES table, its own start first and then its
    // chapters, as LSNs; empty when the disc has none for it.
    std::vector<std::int64_t> entryLsns = {};
};

struct ScanOutcome {
    // declined: the host would not let an existing file be replaced, and the scan ended there.
    enum class Status { finished, stopped, failed, declined };

    Status status = Status::finished;
    std::vector<RunSummary> runs;        // every run copied, also before a stop or failure
    std::optional<FileError> failure;    // set when failed
    std::optional<std::string> keptFile; // set when declined: the file that was not replaced

    bool finished() const { return status == Status::finished; }
    bool stopped() const { return status == Status::stopped; }
    bool failed() const { return status == Status::failed; }
    bool declined() const { return status == Status::declined; }
    bool foundNothing() const { return finished() && runs.empty(); }
};

} // namespace tarnwick
