// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The files one scan writes its runs to: what each received, and its SHA-256 when asked for,
// taken on a worker thread while the bytes are written.
#pragma once

#include "base/background_job.h"
#include "base/file_checksums.h"
#include "base/file_identity.h"
#include "base/sha256.h"
#include "scan/scan_outcome.h"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <sys/uio.h>
#include <vector>

namespace tarnwick {

// The bytes one output file received, hashed as they are handed to the system.
class OutputTally {
  public:
    // hasher: the worker that digests, none without a digest.
    OutputTally(std::string path, std::size_t order, BackgroundJob* hasher, bool md5);

    // Starts hashing slices on the worker while the caller writes them: they must stay
    // unchanged until finishDigest(). Does nothing without a digest.
    void startDigest(std::span<const iovec> slices);
    // Waits for the worker. When only the first `done` bytes of the slices reached the file
    // (a write failed), the digest is made of those alone. Throws what the digest threw.
    void finishDigest(std::size_t done);
    // Another `done` bytes reached the file.
    void written(std::size_t done) { bytes_ += static_cast<std::int64_t>(done); }
    OutputFile summary() const;
    std::size_t order() const { return order_; }

  private:
    void hash(std::size_t limit);

    std::string path_;
    std::size_t order_;
    std::int64_t bytes_ = 0;
    BackgroundJob* hasher_;
    std::optional<Sha256> sha256_;
    std::optional<Sha256> before_; // the digest before the slices being hashed
    std::optional<EvpDigest> md5_;
    std::optional<EvpDigest> md5Before_;
    std::vector<iovec> hashing_; // a copy: the writer moves its own on a short write
    std::exception_ptr failure_;
};

// Keyed by which file it is, so two names of one file share one tally and one output.
class OutputFiles {
  public:
    explicit OutputFiles(bool digest, bool md5 = false)
        : md5_(digest && md5), hasher_(digest ? std::make_unique<BackgroundJob>() : nullptr) {}

    // The tally of the file, and whether this scan met it before.
    std::pair<OutputTally*, bool> meet(FileIdentity identity, const std::string& path);
    // Whether this scan wrote to the file.
    bool contains(FileIdentity identity) const { return files_.contains(identity); }
    // Every file met, in the order it was first written to.
    std::vector<OutputFile> summaries() const;

  private:
    bool md5_;
    std::map<FileIdentity, OutputTally> files_;
    std::unique_ptr<BackgroundJob> hasher_; // last: its thread ends before the tallies go
};

} // namespace tarnwick
