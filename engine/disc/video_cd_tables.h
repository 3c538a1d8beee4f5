// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A Video CD's own tables, read once from the Form 1 sectors of its first track: INFO, ENTRIES
// and the ISO 9660 volume with its MPEG folders. What places the disc's items and tracks, and
// what tells what kind of disc it is.
#pragma once

#include "disc/iso9660_directory.h"
#include "disc/vcd_entries.h"
#include "disc/vcd_info.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// Each table is none, or empty, when its sectors are missing, damaged or do not read as it.
struct VideoCdTables {
    std::optional<InfoHeader> info;
    std::optional<std::vector<SegmentItem>> items; // INFO's segment items
    std::optional<std::vector<EntryPoint>> entries;
    std::optional<VideoCdKind> entriesKind; // what ENTRIES' identifier and version tell
    std::optional<std::string> volumeId;    // the ISO 9660 volume's, when its descriptor was read
    std::vector<DiscFile> itemFiles;        // SEGMENT/ITEMnnnn.DAT (.MPG on an SVCD)
    std::vector<DiscFile> trackFiles;       // MPEGAV/AVSEQnn.DAT, MPEG2/AVSEQnn.MPG

    // From INFO, else ENTRIES, when either tells it.
    std::optional<VideoCdKind> kind() const {
        return info && info->kind ? info->kind : entriesKind;
    }
    bool entriesRead() const { return entries.has_value(); }
    // SEGMENT, MPEGAV or MPEG2 named files.
    bool directoryRead() const { return !itemFiles.empty() || !trackFiles.empty(); }
};

// Reads each table's sectors once: INFO, ENTRIES, the volume descriptor, the root directory
// and each MPEG folder.
VideoCdTables readVideoCdTables(const UserDataReader& read);

} // namespace tarnwick
