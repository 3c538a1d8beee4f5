// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Directory records walked within their sectors; every length, extent and size is checked
// before it is used, and a directory is read to at most a fixed number of sectors.
#include "disc/iso9660_directory.h"

#include "disc/cd_address.h"

#include <algorithm>
#include <string_view>

namespace tarnwick {

namespace {
constexpr std::string_view kStandardId = "CD001";
constexpr std::size_t kVolumeIdAt = 40;
constexpr std::size_t kVolumeIdSize = 32;
constexpr std::size_t kBlockSizeAt = 128;
constexpr std::size_t kRootRecordAt = 156;
// A record: length, extended attributes, extent (both byte orders), size (both byte orders),
// date, flags, unit size, gap, volume number, name length, name.
constexpr std::size_t kExtentAt = 2;
constexpr std::size_t kSizeAt = 10;
constexpr std::size_t kFlagsAt = 25;
constexpr std::size_t kNameLengthAt = 32;
constexpr std::size_t kNameAt = 33;
constexpr std::uint8_t kIsDirectory = 0x02;
// SEGMENT holds up to 1980 item files of about 50 bytes of record each.
constexpr std::int64_t kLargestDirectory = 64;

std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

struct Record {
    std::string name;
    std::int64_t lsn;
    std::int64_t bytes;
    bool directory;
};

// The record at the start of `bytes`; none when its fields do not fit in it.
std::optional<Record> recordAt(std::span<const std::uint8_t> bytes) {
    if (bytes.size() <= kNameAt || bytes[0] <= kNameAt || bytes[0] > bytes.size())
        return std::nullopt;
    const std::size_t length = bytes[0];
    const std::size_t nameLength = bytes[kNameLengthAt];
    if (nameLength == 0 || kNameAt + nameLength > length)
        return std::nullopt;
    const std::int64_t lsn = littleEndian32(bytes, kExtentAt);
    const std::int64_t size = littleEndian32(bytes, kSizeAt);
    if (lsn >= kLargestDisc || size > kLargestDisc * static_cast<std::int64_t>(kForm1UserData))
        return std::nullopt;
    std::string name(bytes.begin() + kNameAt, bytes.begin() + kNameAt + nameLength);
    if (const std::size_t version = name.find(';'); version != std::string::npos)
        name.erase(version);
    return Record{std::move(name), lsn, size, (bytes[kFlagsAt] & kIsDirectory) != 0};
}

bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
        return upper(x) == upper(y);
    });
}

std::int64_t blocksOf(std::int64_t bytes) {
    return (bytes + static_cast<std::int64_t>(kForm1UserData) - 1) /
           static_cast<std::int64_t>(kForm1UserData);
}

// The records of a directory; a record never spans two sectors, a zero length ends a sector.
std::optional<std::vector<Record>> directory(const UserDataReader& read, const Record& folder) {
    const std::int64_t sectors = blocksOf(folder.bytes);
    if (!folder.directory || sectors == 0 || sectors > kLargestDirectory)
        return std::nullopt;
    std::vector<Record> records;
    for (std::int64_t i = 0; i < sectors; ++i) {
        const std::optional<std::vector<std::uint8_t>> sector = read(folder.lsn + i);
        if (!sector || sector->size() != kForm1UserData)
            return std::nullopt;
        std::span<const std::uint8_t> rest(*sector);
        while (!rest.empty() && rest[0] != 0) {
            const std::optional<Record> record = recordAt(rest);
            if (!record)
                return std::nullopt;
            rest = rest.subspan(rest[0]);
            // The first two records are the folder itself and its parent, named 0 and 1.
            const bool selfOrParent = record->name == std::string_view("\0", 1) ||
                                      record->name == std::string_view("\1", 1);
            if (!selfOrParent && !record->name.empty())
                records.push_back(*record);
        }
    }
    return records;
}

// The primary volume descriptor, when it reads as one with the block size of Form 1 sectors.
std::optional<std::vector<std::uint8_t>> primaryDescriptor(const UserDataReader& read) {
    std::optional<std::vector<std::uint8_t>> descriptor = read(kVolumeDescriptorLsn);
    if (!descriptor || descriptor->size() != kForm1UserData)
        return std::nullopt;
    const std::span<const std::uint8_t> bytes(*descriptor);
    const bool primary =
        bytes[0] == 1 && std::equal(kStandardId.begin(), kStandardId.end(), bytes.begin() + 1);
    const unsigned blockSize = bytes[kBlockSizeAt] | static_cast<unsigned>(bytes[kBlockSizeAt + 1])
                                                         << 8;
    if (!primary || blockSize != kForm1UserData)
        return std::nullopt;
    return descriptor;
}

std::optional<Record> rootOf(std::span<const std::uint8_t> descriptor) {
    std::optional<Record> root = recordAt(descriptor.subspan(kRootRecordAt, 34));
    if (root)
        root->directory = true;
    return root;
}

std::string volumeIdOf(std::span<const std::uint8_t> descriptor) {
    std::string id(descriptor.begin() + kVolumeIdAt,
                   descriptor.begin() + kVolumeIdAt + kVolumeIdSize);
    id.erase(id.find_last_not_of(std::string_view(" \0", 2)) + 1);
    return id;
}
} // namespace

std::optional<IsoVolume> readIsoVolume(const UserDataReader& read) {
    const std::optional<std::vector<std::uint8_t>> descriptor = primaryDescriptor(read);
    if (!descriptor)
        return std::nullopt;
    IsoVolume volume{.volumeId = volumeIdOf(*descriptor), .rootFolders = {}};
    const std::optional<Record> root = rootOf(*descriptor);
    const std::optional<std::vector<Record>> top = root ? directory(read, *root) : std::nullopt;
    for (const Record& record : top.value_or(std::vector<Record>{}))
        if (record.directory)
            volume.rootFolders.push_back({record.name, record.lsn, blocksOf(record.bytes)});
    return volume;
}

std::vector<DiscFile> filesInFolder(const IsoVolume& volume, const UserDataReader& read,
                                    std::string_view folder) {
    const auto named = std::ranges::find_if(
        volume.rootFolders, [&](const DiscFile& file) { return sameName(file.name, folder); });
    if (named == volume.rootFolders.end())
        return {};
    const Record record{named->name, named->lsn,
                        named->sectors * static_cast<std::int64_t>(kForm1UserData), true};
    std::vector<DiscFile> files;
    for (const Record& inside : directory(read, record).value_or(std::vector<Record>{}))
        if (!inside.directory)
            files.push_back({inside.name, inside.lsn, blocksOf(inside.bytes)});
    return files;
}

} // namespace tarnwick
