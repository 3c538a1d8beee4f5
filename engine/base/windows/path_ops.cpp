// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Operations on names through Windows' wide file functions.
#include "base/path_ops.h"

#include "base/windows/system_path.h"

#include <windows.h>

namespace tarnwick {

namespace {
// Runs a call that sets the last error on failure; a path that can't be converted is told as
// no memory.
template <typename Call> std::error_code systemCall(Call call) noexcept {
    try {
        if (call())
            return {};
        return lastSystemError();
    } catch (...) {
        return std::make_error_code(std::errc::not_enough_memory);
    }
}
} // namespace

// Windows has no cheap question for "may I create files here": a folder's read-only attribute
// means nothing for its entries. The folder must be there and be one; a refusal shows when the
// file is made, with its reason.
std::error_code mayCreateFilesIn(const std::string& folder) noexcept {
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    if (const std::error_code error = systemCall([&] {
            attributes = GetFileAttributesW(systemPath(folder).c_str());
            return attributes != INVALID_FILE_ATTRIBUTES;
        }))
        return error;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return std::make_error_code(std::errc::not_a_directory);
    return {};
}

std::error_code renameReplacing(const std::string& from, const std::string& to) noexcept {
    return systemCall([&] {
        return MoveFileExW(systemPath(from).c_str(), systemPath(to).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    });
}

std::error_code removeFile(const std::string& path) noexcept {
    return systemCall([&] { return DeleteFileW(systemPath(path).c_str()); });
}

// A folder's entries are written through by MOVEFILE_WRITE_THROUGH already.
std::error_code syncFolder(const std::string&) noexcept {
    return {};
}

} // namespace tarnwick
