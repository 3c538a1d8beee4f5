// What a scan did, handed back to the host, which decides what to show and how to exit.
#pragma once

#include "base/file_error.h"
#include "disc/stream_facts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// One MPEG run as it was copied.
struct RunSummary {
    unsigned track = 0;
    std::int64_t begin = 0; // input offset of its first sector
    std::int64_t end = 0;   // input offset just past its last sector written
    std::int64_t damagedSectors = 0;
    std::int64_t firstDamagedAt = -1; // input offset of the first damaged sector written
    std::string output = {};          // the file it was written to
    std::int64_t bytesWritten = 0;
    StreamFacts facts = {}; // what it shows, how long it plays, where its damage and chapters play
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
