// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes one run's payloads to its .mpg file, gathered straight from the input's block.
#pragma once

#include "base/file_identity.h"
#include "base/native_file.h"
#include "scan/output_files.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarnwick {

class PayloadWriter {
  public:
    // Opens path for one run. A file this scan already wrote to (met in outputs) is appended
    // to, so earlier runs under the same name survive; any other file is truncated. The file
    // is opened without truncating and refused before a byte is written when it is the input
    // itself. Every byte written is tallied in outputs. Throws FileError.
    PayloadWriter(std::string path, FileIdentity input, OutputFiles& outputs);
    // Opens nothing: the bytes are tallied under path alone, as if written.
    struct CountOnly {};
    PayloadWriter(std::string path, OutputFiles& outputs, CountOnly);
    PayloadWriter(const PayloadWriter&) = delete;
    PayloadWriter& operator=(const PayloadWriter&) = delete;
    // Writes what is still pending, ignoring errors: only reached when a failure already ends
    // the run, and what can be kept should be.
    ~PayloadWriter();

    // Queues bytes without copying them: they must stay unchanged until the next flush().
    void append(std::span<const std::uint8_t> bytes);
    // Hands every queued byte to the system; throws FileError on a failed or short write.
    void flush();
    // Flushes and closes; throws FileError.
    void close();
    // The file's entry in the account.
    OutputTally& file() { return *tally_; }

  private:
    std::string path_;
    NativeFile file_;
    OutputTally* tally_ = nullptr;
    std::vector<IoSlice> pending_;
    bool failed_ = false; // after a failed write nothing is written again, so nothing twice
    bool countOnly_ = false;
};

} // namespace tarnwick
