// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The files one scan writes its runs to: what each received, and its SHA-256 when asked for;
// which of them a run may write to.
#pragma once

#include "base/file_identity.h"
#include "base/regular_file.h"
#include "base/sha256.h"
#include "scan/scan_outcome.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <sys/uio.h>
#include <vector>

namespace tarnwick {

// One output file's entry in the account as it is written: its bytes, hashed as they are
// handed to the system, its damage and its runs.
class OutputTally {
  public:
    OutputTally(std::string path, std::size_t order, bool digest);

    // The first `done` bytes of slices reached the file.
    void written(std::span<const iovec> slices, std::size_t done);
    // A run begins to go to the file; the first names it.
    void runStarted(RunKind kind, unsigned number);
    void damagedSectorWritten() { ++file_.damagedSectors; }
    // The run went to the file up to its end; index: where the outcome keeps it.
    void runCopied(std::size_t index, const RunSummary& run);
    // The file as it stands; `cutShort` tells how a run still under way ended.
    OutputFile summary(FileEnding cutShort) const;
    std::size_t order() const { return order_; }

  private:
    OutputFile file_;
    bool named_ = false;
    bool runUnderWay_ = false;
    std::size_t order_;
    std::optional<Sha256> sha256_;
};

// Keyed by which file it is, so two names of one file share one tally and one output.
class OutputFiles {
  public:
    explicit OutputFiles(bool digest) : digest_(digest) {}

    // The tally of the file, and whether this scan met it before.
    std::pair<OutputTally*, bool> meet(FileIdentity identity, const std::string& path);
    // Whether a run may write to path without asking: no regular file is there, or it is the
    // input (which the writer refuses) or a file this scan wrote to.
    bool mayWriteUnasked(const std::string& path, FileIdentity input) const;
    // Every file met, in the order it was first written to; `cutShort` tells how a run still
    // under way ended.
    std::vector<OutputFile> summaries(FileEnding cutShort) const;

  private:
    bool digest_;
    std::map<FileIdentity, OutputTally> files_;
};

} // namespace tarnwick
