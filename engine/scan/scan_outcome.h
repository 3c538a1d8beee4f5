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
    enum class Status { finished, stopped, failed };

    Status status = Status::finished;
    std::vector<RunSummary> runs;     // every run copied, also before a stop or failure
    std::optional<FileError> failure; // set when failed

    bool finished() const { return status == Status::finished; }
    bool stopped() const { return status == Status::stopped; }
    bool failed() const { return status == Status::failed; }
    bool foundNothing() const { return finished() && runs.empty(); }
};

} // namespace tarnwick
