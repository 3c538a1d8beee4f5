// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Which file a name or an open file stands for, so that two names of one file are known to be
// one: the device and inode, or the volume serial number and file index.
#pragma once

#include <compare>
#include <cstdint>

namespace tarnwick {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t index = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

} // namespace tarnwick
