// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The kind from GetFileType; size and identity (volume serial number and file index, which
// stand for device and inode) from GetFileInformationByHandle.
#include "base/windows/file_information.h"

#include "base/windows/system_path.h"

namespace tarnwick {

namespace {
// A pipe's or a console's: no size, no identity.
FileStatus statusOfKind(FileKind kind) {
    FileStatus status;
    status.kind = kind;
    return status;
}

std::uint64_t joined(DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

std::optional<FileStatus> statusOfDiskFile(HANDLE handle, std::error_code& error) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) {
        error = lastSystemError();
        return std::nullopt;
    }
    const bool folder = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return FileStatus{
        .kind = folder ? FileKind::folder : FileKind::regular,
        .size = folder ? 0
                       : static_cast<std::int64_t>(
                             joined(information.nFileSizeHigh, information.nFileSizeLow)),
        .identity = {.device = information.dwVolumeSerialNumber,
                     .index = joined(information.nFileIndexHigh, information.nFileIndexLow)}};
}
} // namespace

std::optional<FileStatus> statusOfHandle(HANDLE handle, std::error_code& error) noexcept {
    error.clear();
    const DWORD type = GetFileType(handle);
    switch (type) {
    case FILE_TYPE_DISK:
        return statusOfDiskFile(handle, error);
    case FILE_TYPE_PIPE:
        return statusOfKind(FileKind::fifo);
    case FILE_TYPE_CHAR:
        return statusOfKind(FileKind::charDevice);
    default:
        if (GetLastError() != NO_ERROR) {
            error = lastSystemError();
            return std::nullopt;
        }
        return statusOfKind(FileKind::other);
    }
}

} // namespace tarnwick
