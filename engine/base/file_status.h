// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What a name stands for: the kind of file, its size and which file it is.
#pragma once

#include "base/file_identity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

namespace tarnwick {

enum class FileKind { regular, folder, fifo, charDevice, blockDevice, socket, other };

struct FileStatus {
    FileKind kind = FileKind::other;
    // Bytes in a regular file; 0 or meaningless for the other kinds (a block device's size is
    // found by seeking to its end, see NativeFile::seekToEnd).
    std::int64_t size = 0;
    FileIdentity identity;
};

// The status of what path names, following symbolic links: a link to a file stands for that
// file. Nothing when the name can't be looked up; error then holds the system's reason
// (std::errc::no_such_file_or_directory for a name that names nothing).
std::optional<FileStatus> statusOf(const std::string& path, std::error_code& error) noexcept;
std::optional<FileStatus> statusOf(const std::string& path) noexcept;
// The status of what path names; throws FileError with the path and the system's reason.
FileStatus existingStatusOf(const std::string& path);
// Which file path names; nothing when it can't be looked up.
std::optional<FileIdentity> identityOf(const std::string& path) noexcept;

} // namespace tarnwick
