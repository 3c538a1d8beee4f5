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

// The primary volume descriptor and the root directory of a volume, read once.
struct IsoVolume {
    std::string volumeId;              // without its padding
    std::vector<DiscFile> rootFolders; // the root's subfolders in the order recorded; none
                                       // when the root cannot be read
};

// None when the descriptor cannot be read.
std::optional<IsoVolume> readIsoVolume(const UserDataReader& read);

// The files of the root's subfolder `folder` (compared without regard to letter case), in the
// order recorded; empty when the folder is not there or cannot be read.
std::vector<DiscFile> filesInFolder(const IsoVolume& volume, const UserDataReader& read,
                                    std::string_view folder);

} // namespace tarnwick
