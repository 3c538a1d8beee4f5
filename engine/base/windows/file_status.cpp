// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A name's status through a handle opened for no access at all: that works on files others
// hold open, on folders (backup semantics) and follows symbolic links as stat() does.
#include "base/file_status.h"

#include "base/windows/file_information.h"
#include "base/windows/system_path.h"

namespace tarnwick {

std::optional<FileStatus> statusOf(const std::string& path, std::error_code& error) noexcept {
    error.clear();
    try {
        const HANDLE handle = CreateFileW(
            systemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            error = lastSystemError();
            return std::nullopt;
        }
        std::optional<FileStatus> status = statusOfHandle(handle, error);
        CloseHandle(handle);
        return status;
    } catch (...) {
        error = std::make_error_code(std::errc::not_enough_memory);
        return std::nullopt;
    }
}

} // namespace tarnwick
