// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// An input whose whole content is checksummed from the bytes the scan reads through it, on the
// thread that reads them (the read-ahead worker for the most of an image).
#pragma once

#include "base/file_checksums.h"
#include "source/byte_source.h"

#include <cstdint>
#include <vector>

namespace tarnwick {

class ChecksummedSource : public ByteSource {
  public:
    // source must outlive this.
    explicit ChecksummedSource(ByteSource& source) : source_(source) {}

    const std::string& name() const override { return source_.name(); }
    std::int64_t size() const override { return source_.size(); }
    FileIdentity identity() const override { return source_.identity(); }
    // Reads from the source and takes the bytes in order: a short stretch the scan skips (a
    // sector grid's first bytes, tables between tracks) is read here and taken too; a read far
    // ahead waits for the bytes before it.
    std::int64_t readAt(std::span<const IoSlice> vecs, std::int64_t offset) noexcept override;

    // The checksums of the whole source: what the scan never read (a footer, tracks of other
    // modes) is read now. Throws FileError when a read fails.
    Checksums finish();

  private:
    void take(std::span<const IoSlice> vecs, std::int64_t offset, std::int64_t length) noexcept;
    bool catchUp(std::int64_t to) noexcept;

    ByteSource& source_;
    ChecksumSet sums_;
    std::int64_t takenTo_ = 0; // every byte before this was taken, in order
    std::vector<std::uint8_t> gap_;
    std::vector<std::span<const std::uint8_t>> pieces_; // of one read, kept to allocate once
    int error_ = 0; // the system's reason for a failed read of our own, or an I/O error
};

} // namespace tarnwick
