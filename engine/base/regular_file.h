// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What a path names when it names a regular file: which file it is and its size.
#pragma once

#include "base/file_identity.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick {

struct RegularFile {
    FileIdentity identity;
    std::int64_t size = 0;
};

// Nothing for a path that names no regular file (none at all, a folder, a pipe, a device) or
// cannot be looked at.
std::optional<RegularFile> regularFileAt(const std::string& path);

} // namespace tarnwick
