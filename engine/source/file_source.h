// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// An image file (or a block device holding a disc image) as the bytes a scan reads.
#pragma once

#include "base/native_file.h"
#include "source/byte_source.h"

namespace tarnwick {

// An input opened read-only, and what its status said when it was opened.
struct InputFile {
    NativeFile file;
    FileStatus status;
};

// Opens path read-only as a scan's input: a regular file or a block device. Refuses anything
// else (a folder, a pipe, a character device) without waiting on a pipe. Throws FileError.
InputFile openInputFile(const std::string& path);

class FileSource : public ByteSource {
  public:
    // Opens path read-only and takes its size once. Refuses what is not a regular file or a
    // block device, without waiting on a pipe. Throws FileError.
    explicit FileSource(std::string path);

    const std::string& name() const override { return path_; }
    std::int64_t size() const override { return size_; }
    FileIdentity identity() const override { return identity_; }
    std::int64_t readAt(std::span<const IoSlice> vecs, std::int64_t offset) noexcept override;

  private:
    std::string path_;
    NativeFile file_;
    FileIdentity identity_;
    std::int64_t size_ = 0;
};

} // namespace tarnwick
