// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/path_ops.h"

#include "base/native_file.h"
#include "base/posix/errno_code.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tarnwick {

namespace {
std::error_code resultOf(int status) {
    // errno is read here, so this must run straight after the system call, before anything else
    // can change errno.
    return status != 0 ? posix::lastError() : std::error_code();
}
} // namespace

std::error_code mayCreateFilesIn(const std::string& folder) noexcept {
    // access() checks the real user and group IDs, not the effective ones.
    return resultOf(::access(folder.c_str(), W_OK | X_OK));
}

std::error_code renameReplacing(const std::string& from, const std::string& to) noexcept {
    return resultOf(::rename(from.c_str(), to.c_str()));
}

std::error_code removeFile(const std::string& path) noexcept {
    return resultOf(::unlink(path.c_str()));
}

std::error_code syncFolder(const std::string& folder) noexcept {
    // O_DIRECTORY makes the open fail when folder is no folder.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return posix::lastError();
    // Owns fd, so it is closed on return; an error from that close is not reported.
    const NativeFile opened(fd);
    return opened.sync();
}

} // namespace tarnwick
