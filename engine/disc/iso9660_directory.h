// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The ISO 9660 filesystem of a Video CD's first track, as far as it names the MPEG files: the
// folders SEGMENT (items), MPEGAV (VCD tracks) and MPEG2 (SVCD tracks) in its root.
#pragma once

#include "disc/sector_layout.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

inline constexpr std::int64_t kVolumeDescriptorLsn = 16;

struct DiscFile {
    std::string name;     // as recorded, without its ";1" version
    std::int64_t lsn;     // the first sector of its extent
    std::int64_t sectors; // its size in 2048-byte blocks, rounded up
};

// The 2048 user-data bytes of the Form 1 sector at an LSN; none when the input does not hold
// it or it came off the disc damaged.
using UserDataReader = std::function<std::optional<std::vector<std::uint8_t>>(std::int64_t lsn)>;

// The files of the root's subfolder `folder` (compared without regard to letter case), in the
// order recorded; empty when the volume descriptor, the root or the folder cannot be read.
std::vector<DiscFile> filesInFolder(const UserDataReader& read, std::string_view folder);

// The primary volume descriptor's volume identifier, without its padding; none when the
// descriptor cannot be read.
std::optional<std::string> volumeIdOf(const UserDataReader& read);

} // namespace tarnwick
