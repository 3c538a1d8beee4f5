// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Which file a descriptor names, so that two names of one file are known to be one.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <compare>

namespace tarnwick {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

inline FileIdentity identityOf(const struct stat& st) {
    return {st.st_dev, st.st_ino};
}

} // namespace tarnwick
