// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The forms of statusOf() every system shares.
#include "base/file_status.h"

#include "base/file_error.h"

namespace tarnwick {

std::optional<FileStatus> statusOf(const std::string& path) noexcept {
    // The reason is thrown away; only whether the lookup worked reaches the caller.
    std::error_code ignored;
    return statusOf(path, ignored);
}

FileStatus existingStatusOf(const std::string& path) {
    std::error_code error;
    const std::optional<FileStatus> status = statusOf(path, error);
    if (!status)
        throw FileError(path, error);
    return *status;
}

std::optional<FileIdentity> identityOf(const std::string& path) noexcept {
    const std::optional<FileStatus> status = statusOf(path);
    // Any failure, a missing name or a refused lookup alike, comes back as nothing.
    if (!status)
        return std::nullopt;
    return status->identity;
}

} // namespace tarnwick
