// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// SEGMENT holds the items; MPEGAV a VCD's tracks and MPEG2 an SVCD's, either folder read.
#include "disc/video_cd_tables.h"

namespace tarnwick {

VideoCdTables readVideoCdTables(const UserDataReader& read) {
    VideoCdTables tables;
    if (const auto info = read(kInfoLsn)) {
        tables.info = readInfoHeader(*info);
        tables.items = readSegmentItems(*info);
    }
    if (const auto entries = read(kEntriesLsn)) {
        tables.entries = readEntryPoints(*entries);
        tables.entriesKind = kindOfEntries(*entries);
    }
    const std::optional<IsoVolume> volume = readIsoVolume(read);
    if (!volume)
        return tables;
    tables.volumeId = volume->volumeId;
    tables.itemFiles = filesInFolder(*volume, read, "SEGMENT");
    for (const char* folder : {"MPEGAV", "MPEG2"}) {
        std::vector<DiscFile> files = filesInFolder(*volume, read, folder);
        tables.trackFiles.insert(tables.trackFiles.end(), files.begin(), files.end());
    }
    return tables;
}

} // namespace tarnwick
