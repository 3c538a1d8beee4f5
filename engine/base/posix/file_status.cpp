// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// stat follows links: a link to a file stands for that file.
#include "base/file_status.h"

#include "base/posix/errno_code.h"
#include "base/posix/stat_status.h"

namespace tarnwick {

std::optional<FileStatus> statusOf(const std::string& path, std::error_code& error) noexcept {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = posix::lastError();
        return std::nullopt;
    }
    error.clear();
    return posix::statusFrom(st);
}

} // namespace tarnwick
