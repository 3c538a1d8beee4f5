// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Nero images' track tables, track at once and disc at once, and files that only look like one.
#include "image_builder.h"
#include "sheet/nero_image.h"
#include "source/file_source.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::TempDir;

// The two sector sizes the cases lay out: 2336-byte sectors for the Video CD tracks and 2352-byte
// sectors for the others.
constexpr std::int64_t k2336 = 2336;
constexpr std::int64_t k2352 = 2352;

// Writes value big-endian in width bytes; for example 0x0102 at width 4 becomes 00 00 01 02. Bytes
// above width are dropped.
void append(Bytes& bytes, std::uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void append(Bytes& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// A chunk is its 4-character id, a 4-byte big-endian count of the data bytes, then the data
// itself.
Bytes chunk(std::string_view id, const Bytes& data) {
    Bytes bytes;
    append(bytes, id);
    append(bytes, data.size(), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

struct TaoTrack {
    std::uint64_t offset, length, mode, storedLsn;
};

// Each entry is offset and length at the given width, then a 4-byte mode, a 4-byte stored LSN and
// a zero field of the given width. That is 20 bytes per entry under ETNF (width 4) and 32 bytes
// under ETN2 (width 8).
Bytes trackAtOnce(const std::vector<TaoTrack>& tracks, int width) {
    Bytes data;
    for (const TaoTrack& t : tracks) {
        append(data, t.offset, width);
        append(data, t.length, width);
        append(data, t.mode, 4);
        append(data, t.storedLsn, 4);
        append(data, 0, width);
    }
    return chunk(width == 4 ? "ETNF" : "ETN2", data);
}

struct DaoTrack {
    std::uint64_t sectorSize, index0, index1, end;
};

Bytes discAtOnce(const std::vector<DaoTrack>& tracks) {
    // A 22-byte zeroed header: byte 20 is set to 1 and byte 21 to the track count, cut to one
    // byte.
    Bytes data(22, 0);
    data[20] = 1;
    data[21] = static_cast<std::uint8_t>(tracks.size());
    for (const DaoTrack& t : tracks) {
        // Each track then takes 42 bytes: 12 zero bytes, a 2-byte sector size, a byte 3, three
        // zero bytes, and 8-byte offsets for index 0, index 1 and the end.
        data.insert(data.end(), 12, 0); // ISRC
        append(data, t.sectorSize, 2);
        append(data, 3, 1);
        data.insert(data.end(), 3, 0);
        append(data, t.index0, 8);
        append(data, t.index1, 8);
        append(data, t.end, 8);
    }
    return chunk("DAOX", data);
}

// The image's sectors (zeros will do), the chunk list behind them, and the footer.
Bytes neroImage(std::int64_t dataBytes, const Bytes& chunks, bool version55 = true) {
    Bytes image(static_cast<std::size_t>(dataBytes), 0);
    // The chunk list starts right after the sectors, so its offset equals dataBytes.
    const std::uint64_t listAt = image.size();
    image.insert(image.end(), chunks.begin(), chunks.end());
    // An empty END! chunk closes the list.
    const Bytes end = chunk("END!", {});
    image.insert(image.end(), end.begin(), end.end());
    // Both footers are 12 bytes and end with the list offset: "NER5" plus 8 bytes, or 4 zero
    // bytes, "NERO" and 4 bytes. The file's last byte is therefore always the offset's low byte.
    if (version55) {
        append(image, "NER5");
        append(image, listAt, 8);
    } else {
        append(image, 0, 4);
        append(image, "NERO");
        append(image, listAt, 4);
    }
    return image;
}

// A byte range [begin, end) in the image file, the LSN of its first sector, and the sector size.
struct Expected {
    std::int64_t begin, end, firstLsn, sectorSize;
};

struct NeroCase {
    const char* name;
    Bytes image;
    std::vector<Expected> tracks;
};

void PrintTo(const NeroCase& c, std::ostream* os) {
    *os << c.name;
}

class NeroTracks : public ::testing::TestWithParam<NeroCase> {};

TEST_P(NeroTracks, MapTheirLsnsToTheFile) {
    const TempDir dir;
    const std::string path = dir / "image.nrg";
    testing::writeFile(path, GetParam().image);
    FileSource image(path);
    // Each target is expected to name the image's own path.
    const std::vector<ScanTarget> tracks = neroTracks(image);
    ASSERT_EQ(tracks.size(), GetParam().tracks.size());
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const Expected& want = GetParam().tracks[i];
        SCOPED_TRACE("track " + std::to_string(i));
        EXPECT_EQ(tracks[i].path, path);
        EXPECT_EQ(tracks[i].begin, want.begin);
        EXPECT_EQ(tracks[i].end, want.end);
        EXPECT_EQ(tracks[i].firstLsn, want.firstLsn);
        EXPECT_EQ(static_cast<std::int64_t>(tracks[i].layout->sectorSize), want.sectorSize);
    }
}

// As vcdxbuild writes a Video CD of three tracks: 300, 164 and 10 sectors of 2336 bytes.
const std::vector<TaoTrack> kVcdTracks{
    {0, 300 * k2336, 3, 0}, {300 * k2336, 164 * k2336, 3, 300}, {464 * k2336, 10 * k2336, 3, 464}};
// Every track after the first has its 150-sector pregap in front of it on the disc.
const std::vector<Expected> kVcdExtents{{0, 300 * k2336, 0, k2336},
                                        {300 * k2336, 464 * k2336, 450, k2336},
                                        {464 * k2336, 474 * k2336, 764, k2336}};

// VCD tracks: 450 = stored 300 + 150 and 764 = 464 + 2 × 150, one pregap per track before each.
// Audio case: 170 = 20 + 150. Disc at once: LSN 0 is file sector 150, so track 2, starting at its
// index 0 (sector 300), gets LSN 150.
INSTANTIATE_TEST_SUITE_P(
    Images, NeroTracks,
    ::testing::Values(
        NeroCase{"TrackAtOnce", neroImage(474 * k2336, trackAtOnce(kVcdTracks, 4), false),
                 kVcdExtents},
        NeroCase{"TrackAtOnce64", neroImage(474 * k2336, trackAtOnce(kVcdTracks, 8)),
                 kVcdExtents},
        // An audio track holds no Video CD sectors, but its pregap still counts.
        NeroCase{"AudioTrackLeftOut",
                 neroImage(20 * k2352 + 10 * k2336,
                           trackAtOnce({{0, 20 * k2352, 7, 0}, {20 * k2352, 10 * k2336, 3, 20}}, 4)),
                 {{20 * k2352, 20 * k2352 + 10 * k2336, 170, k2336}}},
        // Track 1's pregap is stored in front of LSN 0; the others' in front of their tracks.
        NeroCase{"DiscAtOnce",
                 neroImage(500 * k2352, discAtOnce({{2352, 0, 150 * k2352, 300 * k2352},
                                                    {2352, 300 * k2352, 450 * k2352, 500 * k2352}})),
                 {{150 * k2352, 300 * k2352, 0, k2352}, {300 * k2352, 500 * k2352, 150, k2352}}},
        NeroCase{"NoFooter", Bytes(10 * k2352, 0), {}},
        NeroCase{"ListBeyondTheFile",
                 [] {
                     Bytes image = neroImage(10 * k2336, trackAtOnce(kVcdTracks, 4));
                     // With 10 × 2336 = 23360 (0x5B40) data bytes, the offset becomes 0x5BFF =
                     // 23551. The file is only 23360 + 68 + 8 + 12 = 23448 bytes.
                     image[image.size() - 1] = 0xFF;
                     return image;
                 }(),
                 {}},
        NeroCase{"ChunkLongerThanTheList",
                 [] {
                     Bytes chunks = trackAtOnce(kVcdTracks, 4);
                     // Byte 7 is the low byte of the ETNF length. 60 becomes 240, a multiple of 20
                     // entries that runs past the list's end.
                     chunks[7] = 0xF0;
                     return neroImage(10 * k2336, chunks);
                 }(),
                 {}},
        NeroCase{"EntriesOfAnotherSize",
                 neroImage(10 * k2336, chunk("ETNF", Bytes(21, 0))), {}},
        NeroCase{"IndexesOutOfOrder",
                 neroImage(10 * k2352, discAtOnce({{2352, 5 * k2352, 0, 10 * k2352}})), {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarnwick
