// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The tables a Video CD carries, read from bytes as a disc or a damaged copy of one holds them.
#include "disc/cd_address.h"
#include "disc/iso9660_directory.h"
#include "disc/vcd_entries.h"
#include "disc/vcd_info.h"
#include "disc/video_cd_tables.h"
#include "vcd_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string_view>

namespace tarnwick {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::Address;
using testing::entriesSector;
using testing::infoSector;

// Minute, second and frame in BCD: (0·60 + 5)·75 + 0 − 150 = 225, the 150 being the lead-in that
// these tests take off every address.
constexpr Address kSegmentArea{0x00, 0x05, 0x00}; // LSN 225

// Overwrites bytes in place from offset at. The vector is never grown, so at plus the text's
// length must stay within its size.
void put(Bytes& bytes, std::size_t at, std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// ---- Addresses ----

struct AddressCase {
    // Minute, second and frame, each one byte of two BCD digits.
    Address bcd;
    // The LSN expected, or nullopt where the address is to be refused.
    std::optional<std::int64_t> lsn;
};

class BcdAddress : public ::testing::TestWithParam<AddressCase> {};

// The address becomes frames counted from 00:00:00 less the 150 of the lead-in. An address that is
// not a valid BCD time, or that lands before LSN 0, gives nothing.
TEST_P(BcdAddress, IsTheLsnBehindTheLeadInOrNothing) {
    EXPECT_EQ(lsnOfBcdAddress(GetParam().bcd), GetParam().lsn);
}

// Worked: 01:23:74 is 83 seconds, so 83·75 + 74 − 150 = 6149. 00:01:74 is 149 frames, one short of
// the lead-in's end. 0x60 seconds and 0x75 frames are valid BCD but out of range, since seconds
// stop at 59 and frames at 74. 0x0A and 0x1F each hold a nibble above 9.
INSTANTIATE_TEST_SUITE_P(
    Addresses, BcdAddress,
    ::testing::Values(AddressCase{{0x00, 0x02, 0x00}, 0}, AddressCase{kSegmentArea, 225},
                      AddressCase{{0x01, 0x23, 0x74}, (83 * 75 + 74) - 150},
                      AddressCase{{0x00, 0x01, 0x74}, std::nullopt}, // inside the lead-in
                      AddressCase{{0x00, 0x60, 0x00}, std::nullopt}, // 60 seconds
                      AddressCase{{0x00, 0x02, 0x75}, std::nullopt}, // 75 frames
                      AddressCase{{0x0A, 0x02, 0x00}, std::nullopt}, // no BCD digit
                      AddressCase{{0x00, 0x1F, 0x00}, std::nullopt}));

// ---- INFO ----

struct InfoCase {
    // Names the generated test, through the lambda given to the instantiation.
    const char* name;
    // The INFO sector's bytes.
    Bytes info;
    // The items expected, or nullopt where the sector must be refused as a whole.
    std::optional<std::vector<SegmentItem>> items;
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const InfoCase& c, std::ostream* os) {
    *os << c.name;
}

class Info : public ::testing::TestWithParam<InfoCase> {};

TEST_P(Info, ListsTheSegmentItemsByTheirUnits) {
    // In the cases below each unit lies 150 sectors after the one before it, starting at the
    // segment area, and an item is numbered by its first unit. In VcdMenu, units 1 to 5 start at
    // 225, 375, 525, 675 and 825. Unit 4 (0x3E) carries the 0x20 bit and joins item 3, so item 3
    // has two units and the next item is 5, not 4.
    const std::optional<std::vector<SegmentItem>> items = readSegmentItems(GetParam().info);
    // Refused and accepted must agree first; the assertion ends the test on a mismatch, so an
    // empty optional is never dereferenced below.
    ASSERT_EQ(items.has_value(), GetParam().items.has_value());
    if (items) {
        EXPECT_EQ(*items, *GetParam().items);
    }
}

// Content bytes as vcdxbuild writes them: 0x14 a still, 0x18 a still of two pictures, 0x1E a
// motion clip with audio, 0x20 set when a unit goes on with the item before it.
INSTANTIATE_TEST_SUITE_P(
    Tables, Info,
    ::testing::Values(
        InfoCase{"VcdMenu", infoSector("VIDEO_CD", kSegmentArea, {0x14, 0x18, 0x1E, 0x3E, 0x1E}),
                 std::vector<SegmentItem>{{1, 225, 1}, {2, 375, 1}, {3, 525, 2}, {5, 825, 1}}},
        InfoCase{"SvcdStills", infoSector("SUPERVCD", kSegmentArea, {0x14, 0x14}),
                 std::vector<SegmentItem>{{1, 225, 1}, {2, 375, 1}}},
        InfoCase{"HqVcd", infoSector("HQ-VCD  ", kSegmentArea, {0x1E, 0x3E, 0x3E}),
                 std::vector<SegmentItem>{{1, 225, 3}}},
        InfoCase{"NoItems", infoSector("VIDEO_CD", {0, 0, 0}, {}), std::vector<SegmentItem>{}},
        // A first unit cannot go on with an item before it: it begins one.
        InfoCase{"FirstUnitContinuesNothing", infoSector("VIDEO_CD", kSegmentArea, {0x3E, 0x3E}),
                 std::vector<SegmentItem>{{1, 225, 2}}},
        InfoCase{"OtherMagic", infoSector("ENTRYVCD", kSegmentArea, {0x14}), std::nullopt},
        InfoCase{"ZeroFilled", Bytes(2048, 0), std::nullopt},
        InfoCase{"ShortSector", Bytes(100, 0), std::nullopt},
        InfoCase{"MoreUnitsThanFit", infoSector("VIDEO_CD", kSegmentArea, Bytes(1981, 0x14)),
                 std::nullopt},
        InfoCase{"AddressNoBcd", infoSector("VIDEO_CD", {0x00, 0x0F, 0x00}, {0x14}), std::nullopt},
        InfoCase{"UnitsPastTheLargestDisc",
                 infoSector("VIDEO_CD", {0x98, 0x00, 0x00}, Bytes(1980, 0x14)), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- ENTRIES ----

struct EntriesCase {
    const char* name;
    // The ENTRIES sector's bytes.
    Bytes entries;
    // Expected (track, LSN) pairs in disc order, or nullopt for a table that must be refused.
    std::optional<std::vector<std::pair<unsigned, std::int64_t>>> points;
};

void PrintTo(const EntriesCase& c, std::ostream* os) {
    *os << c.name;
}

class Entries : public ::testing::TestWithParam<EntriesCase> {};

TEST_P(Entries, ListTheTracksStartsAndChaptersInDiscOrder) {
    const auto points = readEntryPoints(GetParam().entries);
    ASSERT_EQ(points.has_value(), GetParam().points.has_value());
    if (!points)
        return;
    // Only the track and LSN of each point are compared; whatever else EntryPoint carries is not
    // checked here.
    std::vector<std::pair<unsigned, std::int64_t>> got;
    for (const EntryPoint& point : *points)
        got.emplace_back(point.track, point.lsn);
    EXPECT_EQ(got, *GetParam().points);
}

// 00:17:33 gives 17·75 + 33 − 150 = 1158, and the other two follow the same way.
const Address kTrack2{0x00, 0x17, 0x33};  // LSN 1158
const Address kChapter{0x00, 0x18, 0x28}; // LSN 1228
const Address kTrack3{0x00, 0x21, 0x47};  // LSN 1472

// SvcdMagicAndDiscOrder lists track 3 before track 2 and expects them sorted by LSN; TrackTen's
// 0x10 is BCD for 10. Unlike INFO, a table with no entries is refused rather than read as empty.
// Also refused are track 1, a track or address byte that is not BCD, another identifier, and the
// two tables given a third argument of 501 and of 2 beside a single entry.
INSTANTIATE_TEST_SUITE_P(
    Tables, Entries,
    ::testing::Values(
        EntriesCase{
            "TwoTracksAndAChapter",
            entriesSector("ENTRYVCD", {{0x02, kTrack2}, {0x02, kChapter}, {0x03, kTrack3}}),
            std::vector<std::pair<unsigned, std::int64_t>>{{2, 1158}, {2, 1228}, {3, 1472}}},
        EntriesCase{"SvcdMagicAndDiscOrder",
                    entriesSector("ENTRYSVD", {{0x03, kTrack3}, {0x02, kTrack2}}),
                    std::vector<std::pair<unsigned, std::int64_t>>{{2, 1158}, {3, 1472}}},
        EntriesCase{"TrackTen", entriesSector("ENTRYVCD", {{0x10, kTrack2}}),
                    std::vector<std::pair<unsigned, std::int64_t>>{{10, 1158}}},
        EntriesCase{"NoEntries", entriesSector("ENTRYVCD", {}), std::nullopt},
        EntriesCase{"MoreThanFit", entriesSector("ENTRYVCD", {{0x02, kTrack2}}, 501), std::nullopt},
        EntriesCase{"CountBeyondTheEntries", entriesSector("ENTRYVCD", {{0x02, kTrack2}}, 2),
                    std::nullopt},
        EntriesCase{"TrackOneHoldsNoMpeg", entriesSector("ENTRYVCD", {{0x01, kTrack2}}),
                    std::nullopt},
        EntriesCase{"TrackNoBcd", entriesSector("ENTRYVCD", {{0x2A, kTrack2}}), std::nullopt},
        EntriesCase{"AddressNoBcd", entriesSector("ENTRYVCD", {{0x02, {0x00, 0xAA, 0x00}}}),
                    std::nullopt},
        EntriesCase{"OtherMagic", entriesSector("VIDEO_CD", {{0x02, kTrack2}}), std::nullopt},
        EntriesCase{"ZeroFilled", Bytes(2048, 0), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The disc's kind, album and volume ----

// A table's identifier with its version and system profile bytes, as authoring tools write them.
Bytes tableHead(std::string_view magic, std::uint8_t version, std::uint8_t profile) {
    // Built as an INFO sector with one unit, so an ENTRIES head made here has INFO's layout past
    // its first ten bytes; the identifier fills bytes 0 to 7.
    Bytes table = infoSector(magic, kSegmentArea, {0x14});
    // Byte 8 is the version and byte 9 the system profile; the cases vary only these and the
    // identifier.
    table[8] = version;
    table[9] = profile;
    return table;
}

struct KindCase {
    const char* name;
    Bytes info;
    Bytes entries;
    // The kind readInfoHeader should find, or nullopt where the head names none it knows.
    std::optional<VideoCdKind> fromInfo;
    // The kind kindOfEntries should find, or nullopt where ENTRIES alone cannot tell it, as with
    // version 1 under the VCD identifier.
    std::optional<VideoCdKind> fromEntries;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class DiscKind : public ::testing::TestWithParam<KindCase> {};

// The bytes are those vcdxbuild writes for each class and version of disc.
TEST_P(DiscKind, IsToldByEachTablesIdentifierAndVersion) {
    const KindCase& c = GetParam();
    const std::optional<InfoHeader> header = readInfoHeader(c.info);
    // A head with an unknown version or profile is still read; only its kind is empty.
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->kind, c.fromInfo);
    EXPECT_EQ(kindOfEntries(c.entries), c.fromEntries);
}

// Version 1 INFO tells VCD 1.0 from 1.1 by profile 0 or 1, and version 2 gives VCD 2.0. ENTRIES
// gives a kind only at version 2 or under its SVCD identifier. Neither table knows version 3 or
// profile 7.
INSTANTIATE_TEST_SUITE_P(
    Tables, DiscKind,
    ::testing::Values(KindCase{"Vcd10", tableHead("VIDEO_CD", 1, 0), tableHead("ENTRYVCD", 1, 0),
                               VideoCdKind::vcd10, std::nullopt},
                      KindCase{"Vcd11", tableHead("VIDEO_CD", 1, 1), tableHead("ENTRYVCD", 1, 0),
                               VideoCdKind::vcd11, std::nullopt},
                      KindCase{"Vcd20", tableHead("VIDEO_CD", 2, 0), tableHead("ENTRYVCD", 2, 0),
                               VideoCdKind::vcd20, VideoCdKind::vcd20},
                      // vcdxbuild gives an SVCD's ENTRIES the VCD identifier and version 1.
                      KindCase{"Svcd", tableHead("SUPERVCD", 1, 0), tableHead("ENTRYVCD", 1, 0),
                               VideoCdKind::svcd, std::nullopt},
                      KindCase{"SvcdEntriesOfItsOwn", tableHead("SUPERVCD", 1, 0),
                               tableHead("ENTRYSVD", 1, 0), VideoCdKind::svcd, VideoCdKind::svcd},
                      KindCase{"HqVcd", tableHead("HQ-VCD  ", 1, 1), tableHead("ENTRYVCD", 1, 1),
                               VideoCdKind::hqvcd, std::nullopt},
                      KindCase{"UnknownVersion", tableHead("VIDEO_CD", 3, 0),
                               tableHead("ENTRYVCD", 3, 0), std::nullopt, std::nullopt},
                      KindCase{"UnknownProfile", tableHead("VIDEO_CD", 1, 7), Bytes(2048, 0),
                               std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InfoHeader, GivesTheAlbumWithoutItsPaddingAndWhichVolumeOfIt) {
    Bytes info = tableHead("VIDEO_CD", 2, 0);
    // The album identifier sits in the 16 bytes from offset 10, here padded with spaces.
    put(info, 10, "MY_ALBUM        ");
    info[0x1B] = 3; // volume count
    info[0x1D] = 2; // volume number
    const std::optional<InfoHeader> header = readInfoHeader(info);
    ASSERT_TRUE(header.has_value());
    // Trailing padding is dropped from the album.
    EXPECT_EQ(header->albumId, "MY_ALBUM");
    EXPECT_EQ(header->volumeCount, 3u);
    EXPECT_EQ(header->volumeNumber, 2u);

    std::fill(info.begin() + 10, info.begin() + 26, 0); // some tools pad with zero bytes
    // Zero bytes after the name are dropped just as spaces are.
    put(info, 10, "ALBUM A");
    EXPECT_EQ(readInfoHeader(info)->albumId, "ALBUM A");
    // Sixteen spaces leave an empty album, yet the header is still read.
    put(info, 10, "                ");
    EXPECT_EQ(readInfoHeader(info)->albumId, "") << "a disc that names no album";

    // The ENTRIES identifier is refused by the INFO reader, as is a 100-byte sector.
    EXPECT_FALSE(readInfoHeader(tableHead("ENTRYVCD", 2, 0)).has_value());
    EXPECT_FALSE(readInfoHeader(Bytes(100, 0)).has_value());
}

// ---- ISO 9660 directory ----

// Sectors of user data by LSN: a first track's filesystem as vcdxbuild lays it out.
class Volume {
  public:
    // Sector 16 holds the primary volume descriptor, the root folder sits at LSN 18, and MPEGAV
    // and SEGMENT sit at 20 and 21. SEGMENT is 4096 bytes, so its listing spans LSNs 21 and 22.
    // VCD points to LSN 23, which is never filled, so reading it finds no sector.
    Volume() {
        Bytes descriptor(2048, 0);
        // Type 1, the standard identifier and version 1 mark a primary volume descriptor.
        descriptor[0] = 1;
        put(descriptor, 1, "CD001");
        descriptor[6] = 1;
        descriptor[128] = 0x00; // logical block size 2048, both byte orders
        descriptor[129] = 0x08;
        // The root's record, named by a single zero byte, is copied to offset 156 of the
        // descriptor and points at LSN 18.
        const Bytes root = record(std::string_view("\0", 1), 18, 2048, true);
        std::copy(root.begin(), root.end(), descriptor.begin() + 156);
        sectors[16] = descriptor;
        folder(18, {record("MPEGAV", 20, 2048, true), record("SEGMENT", 21, 4096, true),
                    record("VCD", 23, 2048, true)});
        folder(20, {record("AVSEQ01.DAT;1", 1158, 335872)});
        // SEGMENT's records go on in its second sector.
        folder(21, {record("ITEM0001.DAT;1", 225, 20480)});
        // A continuation sector carries no self and parent records.
        folder(22, {record("ITEM0002.DAT;1", 375, 75776)}, false);
    }

    // Builds one directory record whose length is 33 plus the name, plus a pad byte when that sum
    // is odd, so each record has even length. Extent and size go in both byte orders:
    // little-endian at 2 and 10, big-endian at 6 and 14. Example: "ITEM0003.DAT;1" has 14
    // characters, 33 + 14 = 47, padded to 48.
    static Bytes record(std::string_view name, std::uint32_t lsn, std::uint32_t size,
                        bool directory = false) {
        const std::size_t length = 33 + name.size() + (name.size() % 2 == 0 ? 1 : 0);
        Bytes bytes(length, 0);
        bytes[0] = static_cast<std::uint8_t>(length);
        for (int i = 0; i < 4; ++i) {
            bytes[2 + i] = static_cast<std::uint8_t>(lsn >> (8 * i));
            bytes[9 - i] = static_cast<std::uint8_t>(lsn >> (8 * i));
            bytes[10 + i] = static_cast<std::uint8_t>(size >> (8 * i));
            bytes[17 - i] = static_cast<std::uint8_t>(size >> (8 * i));
        }
        // Flag value 2 marks a folder.
        bytes[25] = directory ? 2 : 0;
        bytes[32] = static_cast<std::uint8_t>(name.size());
        put(bytes, 33, name);
        return bytes;
    }

    // Lays the records end to end from the sector's start, and the zero bytes left after them end
    // the listing; nothing checks that they fit in 2048 bytes. A folder's first sector opens with
    // its self record (name byte 0) and its parent (name byte 1), the parent always being the root
    // at LSN 18.
    void folder(std::int64_t lsn, const std::vector<Bytes>& records, bool selfAndParent = true) {
        Bytes sector(2048, 0);
        std::size_t at = 0;
        std::vector<Bytes> all;
        if (selfAndParent) {
            all.push_back(
                record(std::string_view("\0", 1), static_cast<std::uint32_t>(lsn), 2048, true));
            all.push_back(record(std::string_view("\1", 1), 18, 2048, true));
        }
        all.insert(all.end(), records.begin(), records.end());
        for (const Bytes& r : all) {
            std::copy(r.begin(), r.end(), sector.begin() + static_cast<std::ptrdiff_t>(at));
            at += r.size();
        }
        // Replaces any sector already held at that LSN.
        sectors[lsn] = sector;
    }

    // The reader holds this Volume by pointer, so it must not outlive it. It hands back a copy of
    // the sector, or nullopt for an LSN not in the map, which is how an unreadable sector is
    // shown.
    UserDataReader reader() const {
        return [this](std::int64_t lsn) -> std::optional<Bytes> {
            const auto found = sectors.find(lsn);
            if (found == sectors.end())
                return std::nullopt;
            return found->second;
        };
    }

    // The files of a folder of the root, the volume read first.
    std::vector<DiscFile> filesIn(std::string_view folder) const {
        // The descriptor and root are read afresh on each call, so edits a test makes to sectors
        // take effect.
        const std::optional<IsoVolume> volume = readIsoVolume(reader());
        return volume ? filesInFolder(*volume, reader(), folder) : std::vector<DiscFile>{};
    }
    std::optional<std::string> volumeId() const {
        const std::optional<IsoVolume> volume = readIsoVolume(reader());
        return volume ? std::optional(volume->volumeId) : std::nullopt;
    }

    // Public so tests can damage or remove sectors directly.
    std::map<std::int64_t, Bytes> sectors;
};

std::vector<std::tuple<std::string, std::int64_t, std::int64_t>>
listed(const std::vector<DiscFile>& files) {
    // Reduces each file to name, LSN and length in sectors, so lists compare as tuples.
    std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> list;
    for (const DiscFile& file : files)
        list.emplace_back(file.name, file.lsn, file.sectors);
    return list;
}

TEST(Iso9660Directory, GivesTheVolumeIdWithoutItsPadding) {
    Volume volume;
    // The descriptor's volume identifier is all zero bytes here, which reads as empty.
    EXPECT_EQ(volume.volumeId(), "");
    // The 32-byte identifier at offset 40, padded with spaces.
    put(volume.sectors[16], 40, "KARAOKE_1                       ");
    EXPECT_EQ(volume.volumeId(), "KARAOKE_1");
    // 0x04 makes the block size 1024; such a descriptor is refused and no identifier is given.
    volume.sectors[16][129] = 0x04; // no descriptor of a Video CD's first track
    EXPECT_EQ(volume.volumeId(), std::nullopt);
    volume.sectors.erase(16);
    EXPECT_EQ(volume.volumeId(), std::nullopt);
}

// The tables of a disc are read in one pass: no sector twice, however many folders are wanted.
TEST(VideoCdTables, ReadEachSectorOnce) {
    const Volume volume;
    std::map<std::int64_t, int> reads;
    // Counts each LSN asked for, whether or not the sector exists, then reads it as the volume
    // does.
    const UserDataReader counted = [&](std::int64_t lsn) {
        ++reads[lsn];
        return volume.reader()(lsn);
    };
    const VideoCdTables tables = readVideoCdTables(counted);
    // INFO and ENTRIES are absent from this volume, yet the tables still come back with the
    // directory's files.
    EXPECT_EQ(tables.volumeId, "");
    // filesIn uses the uncounted reader, so these comparisons add nothing to reads.
    EXPECT_EQ(listed(tables.itemFiles), listed(volume.filesIn("SEGMENT")));
    EXPECT_EQ(listed(tables.trackFiles), listed(volume.filesIn("MPEGAV")));
    // Each LSN asked for must be asked exactly once, missing ones included; VCD's folder at 23 is
    // never asked for.
    for (const auto& [lsn, count] : reads)
        EXPECT_EQ(count, 1) << "LSN " << lsn;
    EXPECT_EQ(reads.size(), 7u) << "INFO, ENTRIES, the descriptor, root, MPEGAV, SEGMENT's two";
}

TEST(Iso9660Directory, NamesEachFileWithItsExtentInSectors) {
    const Volume volume;
    using List = std::vector<std::tuple<std::string, std::int64_t, std::int64_t>>;
    // Sizes in sectors are 20480 / 2048 = 10 and 75776 / 2048 = 37. The second item comes from
    // SEGMENT's second sector, and the ";1" version suffix is dropped.
    EXPECT_EQ(listed(volume.filesIn("SEGMENT")),
              (List{{"ITEM0001.DAT", 225, 10}, {"ITEM0002.DAT", 375, 37}}));
    // 335872 / 2048 = 164, and the folder name matches whatever its case.
    EXPECT_EQ(listed(volume.filesIn("mpegav")), (List{{"AVSEQ01.DAT", 1158, 164}}));
    // A folder the root does not list gives an empty list.
    EXPECT_TRUE(volume.filesIn("MPEG2").empty());
}

struct BrokenVolume {
    const char* name;
    // Damages the volume before its files are listed.
    std::function<void(Volume&)> breakIt;
};

void PrintTo(const BrokenVolume& c, std::ostream* os) {
    *os << c.name;
}

class DamagedDirectory : public ::testing::TestWithParam<BrokenVolume> {};

TEST_P(DamagedDirectory, NamesNoFiles) {
    Volume volume;
    GetParam().breakIt(volume);
    // Every case leaves SEGMENT with no files, even those that spare sector 21 and ITEM0001's
    // record in it: a folder that cannot be read whole gives nothing.
    EXPECT_TRUE(volume.filesIn("SEGMENT").empty());
}

// NameLongerThanItsRecord sets the name length of the root's third record to 200; that record
// comes after the self and parent records of 34 bytes each (33 + 1). FolderOfAThousandSectors and
// ExtentBeyondAnyDisc rebuild the root with SEGMENT alone, once with an extent of 1000 sectors and
// once starting at LSN 0x7FFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Volumes, DamagedDirectory,
    ::testing::Values(
        BrokenVolume{"DescriptorZeroFilled", [](Volume& v) { v.sectors[16] = Bytes(2048, 0); }},
        BrokenVolume{"DescriptorUnreadable", [](Volume& v) { v.sectors.erase(16); }},
        BrokenVolume{"OtherBlockSize", [](Volume& v) { v.sectors[16][129] = 0x04; }},
        BrokenVolume{"FolderUnreadable", [](Volume& v) { v.sectors.erase(22); }},
        // 42 records of 48 bytes, and a 43rd that would run past the sector's end.
        BrokenVolume{"RecordPastItsSector",
                     [](Volume& v) {
                         Bytes& sector = v.sectors[22];
                         const Bytes r = Volume::record("ITEM0003.DAT;1", 525, 2048);
                         // 42 · 48 = 2016 bytes of whole records; another would end at 2064.
                         for (std::size_t at = 0; at + r.size() <= sector.size(); at += r.size())
                             std::copy(r.begin(), r.end(),
                                       sector.begin() + static_cast<std::ptrdiff_t>(at));
                         // A 43rd record's length byte at 2016 claims 48 bytes where only 32
                         // remain.
                         sector[42 * r.size()] = static_cast<std::uint8_t>(r.size());
                     }},
        BrokenVolume{"NameLongerThanItsRecord",
                     [](Volume& v) { v.sectors[18][34 + 34 + 32] = 200; }},
        BrokenVolume{"FolderOfAThousandSectors",
                     [](Volume& v) {
                         // 1000 · 2048 bytes from LSN 21; no sector past 22 is in the map.
                         const Bytes r = Volume::record("SEGMENT", 21, 1000 * 2048, true);
                         v.folder(18, {r});
                     }},
        BrokenVolume{
            "ExtentBeyondAnyDisc",
            [](Volume& v) { v.folder(18, {Volume::record("SEGMENT", 0x7FFFFFFF, 2048, true)}); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarnwick
