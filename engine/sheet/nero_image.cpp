// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The footer names the chunk list: ETNF/ETN2 chunks list a track-at-once image's tracks (each
// track's LSN counts only the sectors stored before it, so every later track's 150-sector
// pregap is added), DAOI/DAOX chunks a disc-at-once image's, whose pregaps are stored. Every
// count, offset and length is checked before it is used.
#include "sheet/nero_image.h"

#include "base/file_error.h"
#include "disc/cd_address.h"

#include <algorithm>
#include <string_view>

namespace tarnwick {

namespace {
using Bytes = std::vector<std::uint8_t>;

// The chunk list is a few hundred bytes; anything longer is no Nero footer.
constexpr std::int64_t kLargestChunkList = 64 * 1024;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kMostTracks = 99;

std::uint64_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = value << 8 | bytes[at + i];
    return value;
}

bool named(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view id) {
    return std::equal(id.begin(), id.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

Bytes readAt(ByteSource& image, std::int64_t offset, std::size_t count) {
    Bytes bytes(count);
    const IoSlice vec{bytes.data(), bytes.size()};
    const std::int64_t got = image.readAt({&vec, 1}, offset);
    if (got < 0)
        throw FileError(image.name(),
                        std::error_code(static_cast<int>(-got), std::system_category()));
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

const SectorLayout* layoutOfSize(std::uint64_t sectorSize) {
    for (const SectorLayout& layout : kLayouts)
        if (layout.sectorSize == sectorSize)
            return &layout;
    return nullptr;
}

// Offsets and lengths beyond any CD of the largest sectors are no table of one.
bool plausible(std::uint64_t bytes) {
    return bytes <= static_cast<std::uint64_t>(kLargestDisc) * kLayout2352.sectorSize * 2;
}

struct Chunk {
    std::string_view id;
    std::span<const std::uint8_t> data;
};

// Track-at-once: offset, length, mode, LSN of stored sectors, and a field of no use here.
std::vector<ScanTarget> trackAtOnce(const Chunk& chunk, std::size_t width,
                                    const std::string& path) {
    const std::size_t entry = 2 * width + 4 + 4 + width;
    std::vector<ScanTarget> tracks;
    if (chunk.data.size() % entry != 0 || chunk.data.size() / entry > kMostTracks)
        return {};
    for (std::size_t i = 0; i * entry < chunk.data.size(); ++i) {
        const auto fields = chunk.data.subspan(i * entry, entry);
        const std::uint64_t offset = bigEndian(fields, 0, width);
        const std::uint64_t length = bigEndian(fields, width, width);
        const std::uint64_t storedLsn = bigEndian(fields, 2 * width + 4, 4);
        const std::uint64_t mode = bigEndian(fields, 2 * width, 4);
        // Mode 2 sectors without sync and header; the other modes hold no Video CD track.
        const bool mode2 = mode == 3 || mode == 6 || mode == 0x20;
        if (!plausible(offset) || !plausible(length) || storedLsn > kLargestDisc)
            return {};
        if (!mode2 || length % kLayout2336.sectorSize != 0)
            continue;
        tracks.push_back({path, &kLayout2336, static_cast<std::int64_t>(offset),
                          static_cast<std::int64_t>(offset + length),
                          static_cast<std::int64_t>(storedLsn + i * kPregapSectors)});
    }
    return tracks;
}

// Disc-at-once: a header, then per track its ISRC, sector size, mode, and the byte offsets of
// its INDEX 00, INDEX 01 and end. The disc runs on from the first track's INDEX 01 at LSN 0.
std::vector<ScanTarget> discAtOnce(const Chunk& chunk, std::size_t width, const std::string& path) {
    constexpr std::size_t kHeader = 22;
    constexpr std::size_t kSectorSizeAt = 12;
    const std::size_t entry = 18 + 3 * width;
    if (chunk.data.size() < kHeader || (chunk.data.size() - kHeader) % entry != 0 ||
        (chunk.data.size() - kHeader) / entry > kMostTracks)
        return {};
    std::vector<ScanTarget> tracks;
    std::int64_t lsn = 0;
    for (std::size_t at = kHeader; at < chunk.data.size(); at += entry) {
        const auto fields = chunk.data.subspan(at, entry);
        const std::uint64_t size = bigEndian(fields, kSectorSizeAt, 2);
        const std::uint64_t index0 = bigEndian(fields, 18, width);
        const std::uint64_t index1 = bigEndian(fields, 18 + width, width);
        const std::uint64_t end = bigEndian(fields, 18 + 2 * width, width);
        if (size == 0 || !plausible(end) || index0 > index1 || index1 > end)
            return {};
        if (at == kHeader)
            lsn = -static_cast<std::int64_t>((index1 - index0) / size);
        if (const SectorLayout* layout = layoutOfSize(size)) {
            // Only sectors from LSN 0 on are on the disc's grid of addresses.
            const std::int64_t skipped = std::max<std::int64_t>(-lsn, 0);
            tracks.push_back({path, layout, static_cast<std::int64_t>(index0 + skipped * size),
                              static_cast<std::int64_t>(end), lsn + skipped});
        }
        lsn += static_cast<std::int64_t>((end - index0) / size);
    }
    return tracks;
}

std::vector<ScanTarget> tracksIn(const Chunk& chunk, const std::string& path) {
    if (chunk.id == "ETNF")
        return trackAtOnce(chunk, 4, path);
    if (chunk.id == "ETN2")
        return trackAtOnce(chunk, 8, path);
    if (chunk.id == "DAOI")
        return discAtOnce(chunk, 4, path);
    if (chunk.id == "DAOX")
        return discAtOnce(chunk, 8, path);
    return {};
}

// Where the chunk list begins: a 32-bit offset behind "NERO", or a 64-bit one behind "NER5".
std::optional<std::int64_t> chunkListAt(ByteSource& image) {
    constexpr std::size_t kFooter = 12;
    if (image.size() < static_cast<std::int64_t>(kFooter))
        return std::nullopt;
    const Bytes footer = readAt(image, image.size() - static_cast<std::int64_t>(kFooter), kFooter);
    if (footer.size() != kFooter)
        return std::nullopt;
    std::uint64_t at = 0;
    if (named(footer, 0, "NER5"))
        at = bigEndian(footer, 4, 8);
    else if (named(footer, 4, "NERO"))
        at = bigEndian(footer, 8, 4);
    else
        return std::nullopt;
    const auto listEnd = static_cast<std::uint64_t>(image.size()) - kFooter;
    if (at > listEnd || listEnd - at > static_cast<std::uint64_t>(kLargestChunkList))
        return std::nullopt;
    return static_cast<std::int64_t>(at);
}
} // namespace

std::vector<ScanTarget> neroTracks(ByteSource& image) {
    const std::optional<std::int64_t> listAt = chunkListAt(image);
    if (!listAt)
        return {};
    const Bytes list = readAt(image, *listAt, static_cast<std::size_t>(image.size() - *listAt));
    for (std::size_t at = 0; at + kChunkHeader <= list.size();) {
        const std::string_view id(reinterpret_cast<const char*>(list.data() + at), 4);
        const auto length = static_cast<std::size_t>(bigEndian(list, at + 4, 4));
        if (id == "END!" || length > list.size() - at - kChunkHeader)
            break;
        const std::vector<ScanTarget> tracks =
            tracksIn({id, std::span(list).subspan(at + kChunkHeader, length)}, image.name());
        if (!tracks.empty())
            return tracks;
        at += kChunkHeader + length;
    }
    return {};
}

} // namespace tarnwick
