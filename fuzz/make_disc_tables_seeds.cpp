// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the tables fuzzer's seed corpus: a Video CD's tables, directory and sectors, in both
// layouts, and a Nero image.
#include "fuzz_support.h"
#include "image_builder.h"
#include "vcd_tables.h"

#include <string>
#include <tuple>

using namespace tarnwick;
using namespace tarnwick::testing;

namespace {
Bytes volumeDescriptor() {
    Bytes pvd(2048, 0);
    pvd[0] = 1;
    putText(pvd, 1, "CD001");
    pvd[128] = 0x00;
    // Bytes 128 and 129 hold 0x0800, the 2048-byte logical block size, in little-endian order.
    // This matches the 2048-byte sectors that folder() builds.
    pvd[129] = 0x08;
    const Bytes root{34, 0, 17, 0, 0, 0, 0, 0, 0, 17, 0, 8, 0, 0, 0, 0, 8,
                     0,  0, 0,  0, 0, 0, 0, 0, 2, 0,  0, 1, 0, 0, 1, 1, 0};
    // The 34-byte root record goes at byte 156 of the descriptor.
    std::copy(root.begin(), root.end(), pvd.begin() + 156);
    return pvd;
}

// One folder's sector: records named as given, each pointing at lsn and holding sectors.
Bytes folder(const std::vector<std::tuple<std::string, std::uint8_t, std::uint8_t, bool>>& files) {
    Bytes sector;
    for (const auto& [name, lsn, sectors, directory] : files) {
        // A pad byte keeps every record's length even. "SEGMENT" (7 characters) gives 40, and
        // "MPEGAV" (6 characters) gives 33 + 6 + 1 = 40.
        const std::size_t length = 33 + name.size() + (name.size() % 2 == 0 ? 1 : 0);
        Bytes record(length, 0);
        record[0] = static_cast<std::uint8_t>(length);
        // Only the lowest byte of the little-endian LSN is written, so every LSN here must stay
        // below 256.
        record[2] = lsn;
        // Byte 11 is the second byte of the little-endian length, so the value is multiplied by
        // 256. Three sectors give 24, that is 0x1800 = 6144 bytes. More than 31 sectors would wrap
        // the byte.
        record[11] = static_cast<std::uint8_t>(sectors * 8); // sectors * 2048 bytes
        record[25] = directory ? 2 : 0;
        record[32] = static_cast<std::uint8_t>(name.size());
        putText(record, 33, name);
        sector.insert(sector.end(), record.begin(), record.end());
    }
    // Padding brings the sector to 2048 bytes. Records longer than that would be cut off by the
    // same resize.
    sector.resize(2048, 0);
    return sector;
}

// The tables' fuzzer's input: tables, directory, then a code a sector from LSN 225 on.
Bytes videoCd(std::uint8_t mode) {
    Bytes data{mode};
    const auto add = [&](const Bytes& bytes) {
        data.insert(data.end(), bytes.begin(), bytes.end());
    };
    add(volumeDescriptor());
    add(infoSector("VIDEO_CD", bcdAddressOf(225), {0x14, 0x1E}));
    add(entriesSector("ENTRYVCD", {{0x02, bcdAddressOf(525)}, {0x02, bcdAddressOf(540)}}));
    const std::vector<Bytes> directory{
        folder({{"SEGMENT", 18, 1, true}, {"MPEGAV", 19, 1, true}}),
        folder({{"ITEM0001.DAT;1", 225, 3, false}, {"ITEM0002.DAT;1", 250, 2, false}}),
        folder({{"AVSEQ01.DAT;1", 0, 0, false}})};
    // Each directory sector is preceded by a 1, and the 0 that follows ends the list.
    for (const Bytes& sector : directory) {
        data.push_back(1);
        add(sector);
    }
    data.push_back(0);
    const std::uint8_t start = 2 | 4, video = 1 | 4, last = 1 | 4 | 8, end = 3 | 4, filler = 4;
    const std::uint8_t pregap = 16, damaged = 1 | 4 | 32;
    // One code per sector from LSN 225. The three codes here plus 22 fillers cover 225 to 249, and
    // the first three are ITEM0001's extent. The next five start at 250, ITEM0002's extent. 120
    // fillers and 150 pregap codes then reach LSN 524, so the 30 fillers begin at 525, the first
    // entry's address, and the last run starts at 555.
    add({start, video, last});
    data.insert(data.end(), 22, filler);
    add({video, damaged, end, video, last});
    data.insert(data.end(), 120, filler);
    data.insert(data.end(), 150, pregap);
    data.insert(data.end(), 30, filler);
    add({start, video, video, video, 2 | 4});
    data.insert(data.end(), 45, filler);
    return data;
}

// A track-at-once Nero image of two tracks of 2336-byte sectors.
Bytes neroImage() {
    Bytes data{4};
    data.insert(data.end(), 5 * 2336, 0x11);
    // The chunk list follows the sectors directly. Its offset is counted without the leading mode
    // byte: 1 + 5 * 2336 - 1 = 11680.
    const std::size_t listAt = data.size() - 1;
    const Bytes chunks{'E',
                       'T',
                       'N',
                       'F',
                       0,
                       0,
                       0,
                       40,
                       0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       0x1B,
                       0x60,
                       0,
                       0,
                       0,
                       3,
                       0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       0x1B,
                       0x60,
                       0,
                       0,
                       0x12,
                       0x40,
                       0,
                       0,
                       0,
                       3,
                       0,
                       0,
                       0,
                       3,
                       0,
                       0,
                       0,
                       0,
                       'E',
                       'N',
                       'D',
                       '!',
                       0,
                       0,
                       0,
                       0,
                       'N',
                       'E',
                       'R',
                       '5',
                       0,
                       0,
                       0,
                       0,
                       0,
                       0,
                       static_cast<std::uint8_t>(listAt >> 8),
                       static_cast<std::uint8_t>(listAt)};
    data.insert(data.end(), chunks.begin(), chunks.end());
    return data;
}

void writeSeeds(const std::string& folder) {
    // The two Video CD seeds differ only in their leading mode byte.
    writeFile(folder + "/vcd-2352", videoCd(0));
    writeFile(folder + "/vcd-2336-auto", videoCd(3));
    writeFile(folder + "/nero", neroImage());
}
} // namespace

int main(int argc, char** argv) {
    return fuzz::makeSeeds(argc, argv, writeSeeds);
}
