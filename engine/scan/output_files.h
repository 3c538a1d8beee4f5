// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The files one scan writes its runs to: what each received, and its SHA-256 when asked for.
#pragma once

#include "base/file_identity.h"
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

// The bytes one output file received, hashed as they are handed to the system.
class OutputTally {
  public:
    OutputTally(std::string path, std::size_t order, bool digest);

    // The first `done` bytes of slices reached the file.
    void written(std::span<const iovec> slices, std::size_t done);
    OutputFile summary() const;
    std::size_t order() const { return order_; }

  private:
    std::string path_;
    std::size_t order_;
    std::int64_t bytes_ = 0;
    std::optional<Sha256> sha256_;
};

// Keyed by which file it is, so two names of one file share one tally and one output.
class OutputFiles {
  public:
    explicit OutputFiles(bool digest) : digest_(digest) {}

    // The tally of the file, and whether this scan met it before.
    std::pair<OutputTally*, bool> meet(FileIdentity identity, const std::string& path);
    // Whether this scan wrote to the file.
    bool contains(FileIdentity identity) const { return files_.contains(identity); }
    // Every file met, in the order it was first written to.
    std::vector<OutputFile> summaries() const;

  private:
    bool digest_;
    std::map<FileIdentity, OutputTally> files_;
};

} // namespace tarnwick
