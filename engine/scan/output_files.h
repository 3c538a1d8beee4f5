// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The files one scan writes its runs to: what each received, and its SHA-256 when asked for,
// taken on a worker thread while the bytes are written; which of them a run may write to.
#pragma once

#include "base/background_job.h"
#include "base/file_checksums.h"
#include "base/file_identity.h"
#include "base/io_slice.h"
#include "base/regular_file.h"
#include "scan/scan_outcome.h"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarnwick {

// One output file's entry in the account as it is written: its bytes, hashed as they are
// handed to the system, and its runs.
class OutputTally {
  public:
    // digest: SHA-256 (and MD5 when md5) of the bytes; hasher: the worker that takes them while
    // they are written, none to take them in finishDigest().
    OutputTally(std::string path, std::size_t order, bool digest, BackgroundJob* hasher, bool md5);

    // Starts hashing slices on the worker while the caller writes them: they must stay
    // unchanged until finishDigest(). Does nothing without a digest.
    void startDigest(std::span<const IoSlice> slices);
    // Waits for the worker, or hashes here without one. When only the first `done` bytes of
    // the slices reached the file (a write failed), the digest is made of those alone. Throws
    // what the digest threw.
    void finishDigest(std::size_t done);
    // Another `done` bytes reached the file.
    void written(std::size_t done) { file_.size += static_cast<std::int64_t>(done); }
    // Bytes that reached the file so far.
    std::int64_t size() const { return file_.size; }
    // A run begins to go to the file; the first names it.
    void runStarted(RunKind kind, unsigned number, unsigned chapter = 0);
    // The run went to the file up to its end; index: where the outcome keeps it.
    void runCopied(std::size_t index, const RunSummary& run);
    // The file as it stands; `cutShort` tells how a run still under way ended.
    OutputFile summary(FileEnding cutShort) const;
    std::size_t order() const { return order_; }
    const std::string& path() const { return file_.path; }

  private:
    void hash(std::size_t limit);

    OutputFile file_;
    bool named_ = false;
    bool runUnderWay_ = false;
    std::size_t order_;
    BackgroundJob* hasher_;
    std::optional<Sha256> sha256_;
    std::optional<Sha256> before_; // the digest before the slices being hashed
    std::optional<Md5> md5_;
    std::optional<Md5> md5Before_;
    std::vector<IoSlice> hashing_; // a copy: the writer reuses its own for the next bytes
    std::exception_ptr failure_;
};

// Keyed by which file it is, so two names of one file share one tally and one output.
class OutputFiles {
  public:
    // writes: the bytes go to files, so they are hashed on a worker while the system takes
    // them; with nothing written there is nothing to overlap, and they are hashed on the
    // scan's own thread.
    explicit OutputFiles(bool digest, bool md5 = false, bool writes = true)
        : digest_(digest), md5_(digest && md5),
          hasher_(digest && writes ? std::make_unique<BackgroundJob>() : nullptr) {}

    // The tally of the file, and whether this scan met it before.
    std::pair<OutputTally*, bool> meet(FileIdentity identity, const std::string& path);
    // An identity for an output that is never opened, one for each name (device 0 holds no
    // file).
    FileIdentity identityOfName(const std::string& path);
    // Whether a run may write to path without asking: no regular file is there, or it is the
    // input (which the writer refuses) or a file this scan wrote to.
    bool mayWriteUnasked(const std::string& path, FileIdentity input) const;
    // The name an earlier run of this scan wrote the file at path under, when that is
    // another name of the same file (a link made before the scan): the run goes there too.
    std::optional<std::string> earlierNameOf(const std::string& path) const;
    // Every file met, in the order it was first written to; `cutShort` tells how a run still
    // under way ended.
    std::vector<OutputFile> summaries(FileEnding cutShort) const;

  private:
    bool digest_;
    bool md5_;
    std::map<FileIdentity, OutputTally> files_;
    std::map<std::string, FileIdentity> unopened_;
    std::unique_ptr<BackgroundJob> hasher_; // last: its thread ends before the tallies go
};

} // namespace tarnwick
