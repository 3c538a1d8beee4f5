// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/posix/stat_status.h"

namespace tarnwick::posix {

namespace {
// The tests run in this order and the first match wins; a mode that none of the six accepts comes
// out as other.
FileKind kindOf(mode_t mode) noexcept {
    if (S_ISREG(mode))
        return FileKind::regular;
    if (S_ISDIR(mode))
        return FileKind::folder;
    if (S_ISFIFO(mode))
        return FileKind::fifo;
    if (S_ISCHR(mode))
        return FileKind::charDevice;
    if (S_ISBLK(mode))
        return FileKind::blockDevice;
    if (S_ISSOCK(mode))
        return FileKind::socket;
    return FileKind::other;
}
} // namespace

FileStatus statusFrom(const struct stat& st) noexcept {
    // The identity pairs device and inode, each widened to 64 unsigned bits; the size becomes
    // signed 64 bits.
    return {kindOf(st.st_mode),
            static_cast<std::int64_t>(st.st_size),
            {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)}};
}

} // namespace tarnwick::posix
