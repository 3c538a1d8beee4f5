// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Authored discs with one field of their tables made wrong, read as an image and through its
// cue sheet: every run a clean copy gives is written byte for byte or told missing with its
// reason, no file holds two runs, and the log says which table was set aside.
#include "disc/cd_edc.h"
#include "image_builder.h"
#include "recording_host.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ranges>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::TempDir;

const std::string kMenuDiscs = TARNWICK_MENU_DISCS;

// User-data bytes of the Form 1 sector at lsn, written with a new EDC so the sector reads as
// intact: only the field is wrong.
struct Poke {
    std::int64_t lsn;
    std::size_t at;
    Bytes bytes;
};

// A file name in the directory's sectors changed, so that the directory no longer names it.
struct Rename {
    std::string from;
    std::string to;
};

// Bytes of the directory record of a file: its extent's LSN at 2, its size at 10, each both
// little- and big-endian.
struct RecordPoke {
    std::string file;
    std::size_t at;
    Bytes bytes;
};

struct HostileCase {
    const char* name;
    const char* disc; // in the menu discs' folder
    std::vector<Poke> pokes = {};
    std::vector<Rename> renames = {};
    std::vector<RecordPoke> records = {};
    std::string note = {};      // a line the log holds
    bool zeroTables = false;    // LSN 16 to 151 zeroed
    std::int64_t keptBytes = 0; // the image cut to this size
    bool zeroFooter = false;    // a Nero image's last 2048 bytes zeroed
    bool cleanOutputs = false;  // exactly the clean copy's files, none beside them
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

// The track-at-once Nero image keeps its sectors without sync and header, as the stripped discs do.
const SectorLayout& layoutOf(const std::string& disc) {
    return disc.find("2336") != std::string::npos || disc == "menu.nrg" ? kLayout2336 : kLayout2352;
}

Bytes hexBytes(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

void fixEdc(Bytes& image, const SectorLayout& layout, std::int64_t lsn) {
    const std::size_t sub = static_cast<std::size_t>(lsn) * layout.sectorSize + layout.subheaderAt;
    const std::size_t covered = kSubheaderSize + kForm1UserData;
    const std::uint32_t edc = cdEdc(std::span(image).subspan(sub, covered));
    for (std::size_t i = 0; i < 4; ++i)
        image[sub + covered + i] = static_cast<std::uint8_t>(edc >> (8 * i));
}

Bytes hostileImage(const HostileCase& c) {
    Bytes image = testing::readFile(kMenuDiscs + "/" + c.disc);
    const SectorLayout& layout = layoutOf(c.disc);
    const auto userData = [&](std::int64_t lsn) {
        return static_cast<std::size_t>(lsn) * layout.sectorSize + layout.payloadAt;
    };
    for (const Poke& poke : c.pokes) {
        std::ranges::copy(
            poke.bytes, image.begin() + static_cast<std::ptrdiff_t>(userData(poke.lsn) + poke.at));
        fixEdc(image, layout, poke.lsn);
    }
    // Changes the bytes at `at` from where the name is found in a directory sector.
    const auto change = [&](const std::string& name, std::ptrdiff_t at, const Bytes& bytes) {
        for (std::int64_t lsn = 16; lsn < 225; ++lsn) {
            const auto first = image.begin() + static_cast<std::ptrdiff_t>(userData(lsn));
            const auto found = std::search(first, first + kForm1UserData, name.begin(), name.end());
            if (found != first + kForm1UserData) {
                std::ranges::copy(bytes, found + at);
                fixEdc(image, layout, lsn);
                return;
            }
        }
        ADD_FAILURE() << name << " is in no directory sector";
    };
    constexpr std::ptrdiff_t kNameInRecord = 33;
    for (const Rename& rename : c.renames)
        change(rename.from, 0, Bytes(rename.to.begin(), rename.to.end()));
    for (const RecordPoke& poke : c.records)
        change(poke.file, static_cast<std::ptrdiff_t>(poke.at) - kNameInRecord, poke.bytes);
    if (c.zeroTables)
        std::fill(image.begin() + 16 * static_cast<std::ptrdiff_t>(layout.sectorSize),
                  image.begin() + 152 * static_cast<std::ptrdiff_t>(layout.sectorSize), 0);
    if (c.zeroFooter)
        std::fill(image.end() - 2048, image.end(), 0);
    if (c.keptBytes > 0)
        image.resize(static_cast<std::size_t>(c.keptBytes));
    return image;
}

// The input's name in dir: the disc's own, next to a copy of its cue sheet when one is asked
// for; empty when the disc has none.
std::string placeInput(const TempDir& dir, const std::string& disc, const Bytes& image,
                       bool throughCue) {
    testing::writeFile(dir / disc, image);
    if (!throughCue)
        return dir / disc;
    if (!disc.ends_with(".bin"))
        return {};
    const std::string cue = disc.substr(0, disc.rfind('.')) + ".cue";
    if (!std::filesystem::exists(kMenuDiscs + "/" + cue))
        return {};
    std::filesystem::copy_file(kMenuDiscs + "/" + cue, dir / cue);
    return dir / cue;
}

struct Scan {
    testing::RecordingHost host;
    std::map<std::string, Bytes> files; // by name, "x-1.mpg"
};

void scan(Scan& s, const std::string& input, const TempDir& out) {
    s.host.input = input;
    s.host.base = out / "x";
    ScanSettings settings;
    settings.outputBase = s.host.base;
    s.host.outcome = scanInput({.input = input, .settings = settings}, s.host);
    for (const auto& entry : std::filesystem::directory_iterator(out.path()))
        s.files[entry.path().filename().string()] = testing::readFile(entry.path().string());
}

// What a clean copy of the disc gives, scanned the same way.
const std::map<std::string, Bytes>& cleanFiles(const std::string& disc, bool throughCue) {
    static std::map<std::pair<std::string, bool>, std::map<std::string, Bytes>> clean;
    auto [at, added] = clean.try_emplace({disc, throughCue});
    if (added) {
        const TempDir dir, out;
        Scan s;
        scan(s, placeInput(dir, disc, testing::readFile(kMenuDiscs + "/" + disc), throughCue), out);
        at->second = s.files;
    }
    return at->second;
}

// "x-2.mpg" is track 2, "x-item0005.mpg" item 5.
MissingRun runOfFile(const std::string& name) {
    const std::string number = name.substr(name.find_first_of("0123456789"));
    return {.kind = name.find("item") != std::string::npos ? RunKind::item : RunKind::track,
            .number = static_cast<unsigned>(std::stoul(number))};
}

// How many runs of the clean copy begin in the file, at a sector's place: runs whose first
// sectors are alike (streams muxed the same way) count once.
int cleanRunsIn(const Bytes& file, const std::map<std::string, Bytes>& clean) {
    std::vector<Bytes> found;
    for (const auto& [name, bytes] : clean) {
        const Bytes first(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(
                                                             std::min(bytes.size(), kPayloadSize)));
        if (std::ranges::find(found, first) != found.end())
            continue;
        for (std::size_t at = 0; at + first.size() <= file.size(); at += kPayloadSize)
            if (std::equal(first.begin(), first.end(),
                           file.begin() + static_cast<std::ptrdiff_t>(at))) {
                found.push_back(first);
                break;
            }
    }
    return static_cast<int>(found.size());
}

class HostileTables : public ::testing::TestWithParam<std::tuple<HostileCase, bool>> {};

TEST_P(HostileTables, EveryRunWrittenWholeOrToldMissing) {
    const auto& [c, throughCue] = GetParam();
    if (!std::filesystem::exists(kMenuDiscs + "/" + c.disc))
        GTEST_SKIP() << "no authored discs in " << kMenuDiscs;
    const TempDir dir, out;
    const std::string input = placeInput(dir, c.disc, hostileImage(c), throughCue);
    if (input.empty())
        GTEST_SKIP() << c.disc << " has no cue sheet";
    Scan s;
    scan(s, input, out);
    const ScanOutcome& outcome = s.host.outcome;
    ASSERT_TRUE(outcome.finished()) << (outcome.failure ? outcome.failure->what() : "");
    if (!c.note.empty()) {
        EXPECT_NE(std::ranges::find(s.host.log, c.note), s.host.log.end()) << c.note;
    }
    const bool setAside = outcome.disc && !outcome.disc->setAside.empty();
    if (c.note.empty()) {
        EXPECT_FALSE(setAside);
    } else if (c.note.find("disagrees") != std::string::npos) {
        EXPECT_TRUE(setAside);
    }

    const std::map<std::string, Bytes>& clean = cleanFiles(c.disc, throughCue);
    ASSERT_FALSE(clean.empty());
    for (const auto& [name, bytes] : clean) {
        SCOPED_TRACE(name);
        const auto written = s.files.find(name);
        if (written == s.files.end()) {
            const MissingRun run = runOfFile(name);
            EXPECT_TRUE(std::ranges::any_of(outcome.missing, [&](const MissingRun& m) {
                return m.kind == run.kind && m.number == run.number;
            })) << "neither written nor told missing";
            continue;
        }
        // A cut input ends inside one run: its file holds what the input keeps of it.
        const bool cutShort =
            c.keptBytes > 0 && written->second.size() < bytes.size() &&
            std::equal(written->second.begin(), written->second.end(), bytes.begin());
        // A run the search finds, with no table to end it, goes on over the empty sectors
        // behind its stream, as on a disc without tables.
        const Bytes& got = written->second;
        const bool emptyBehind =
            got.size() > bytes.size() && std::equal(bytes.begin(), bytes.end(), got.begin()) &&
            std::all_of(got.begin() + static_cast<std::ptrdiff_t>(bytes.size()), got.end(),
                        [](std::uint8_t byte) { return byte == 0; });
        EXPECT_TRUE(got == bytes || cutShort || emptyBehind) << "not the clean copy's bytes";
    }
    if (c.cleanOutputs) {
        std::string written;
        for (const auto& [name, bytes] : s.files)
            written += " " + name;
        EXPECT_TRUE(s.files == clean) << "written:" << written;
    }
    for (const auto& [name, bytes] : s.files) {
        const auto same = clean.find(name);
        if (same == clean.end() || same->second != bytes) {
            EXPECT_LE(cleanRunsIn(bytes, clean), 1) << name << " holds two runs";
        }
    }
}

const std::vector<HostileCase> kCases{
    {.name = "InfoUnitCount1980",
     .disc = "menu.bin",
     .pokes = {{150, 0x36, hexBytes("07BC")}},
     .note = "> INFO.VCD disagrees with the sectors: items placed by the directory"},
    {.name = "EntryAtLsn0",
     .disc = "menu.bin",
     .pokes = {{151, 0x0C, hexBytes("02000200")}},
     .note = "> ENTRIES.VCD disagrees with the sectors: tracks placed by the directory"},
    {.name = "EntryAtLsn16",
     .disc = "menu.bin",
     .pokes = {{151, 0x0C, hexBytes("02000216")}},
     .note = "> ENTRIES.VCD disagrees with the sectors: tracks placed by the directory"},
    {.name = "EntryAtLsn150",
     .disc = "menu.bin",
     .pokes = {{151, 0x0C, hexBytes("02000400")}},
     .note = "> ENTRIES.VCD disagrees with the sectors: tracks placed by the directory"},
    {.name = "AllEntriesAtOneLsn",
     .disc = "menu.bin",
     .pokes = {{151, 0x0C, hexBytes("020017330200173303001733")}},
     .note = "> ENTRIES.VCD disagrees with the sectors: tracks placed by the directory"},
    {.name = "FirstSegmentPastTheEnd",
     .disc = "menu.bin",
     .pokes = {{150, 0x30, hexBytes("795974")}},
     .note = "> INFO.VCD disagrees with the sectors: items placed by the directory"},
    {.name = "ZeroUnits",
     .disc = "menu.bin",
     .pokes = {{150, 0x36, hexBytes("0000")}},
     .note = "> INFO.VCD disagrees with the sectors: items placed by the directory"},
    {.name = "EveryUnitContinued",
     .disc = "menu.bin",
     .pokes = {{150, 0x38, hexBytes("2020202020")}},
     .note = "> INFO.VCD disagrees with the directory: items placed by the directory"},
    // Without a directory to turn to, the sectors' fields place the runs.
    {.name = "EntryAtLsn0WithoutDirectory",
     .disc = "menu.bin",
     .pokes = {{151, 0x0C, hexBytes("02000200")}, {16, 0, Bytes(2048, 0)}},
     .note = "> ENTRIES.VCD disagrees with the sectors: tracks found by the sectors"},
    {.name = "InfoUnitCount1980WithoutDirectory",
     .disc = "menu.bin",
     .pokes = {{150, 0x36, hexBytes("07BC")}, {16, 0, Bytes(2048, 0)}},
     .note = "> INFO.VCD disagrees with the sectors: items found by the sectors"},
    {.name = "StartPatternBeforeItemsFoundBySectors",
     .disc = "menu.bin",
     .pokes = {{150, 0x36, hexBytes("07BC")},
               {16, 0, Bytes(2048, 0)},
               {180, 30, hexBytes("BE08F30F")}},
     .note = "> INFO.VCD disagrees with the sectors: items found by the sectors",
     .cleanOutputs = true},
    {.name = "TablesZeroed", .disc = "menu.bin", .zeroTables = true},
    // A table sector whose user data shows a track's start pattern begins no run.
    {.name = "StartPatternInTableSector",
     .disc = "menu.bin",
     .pokes = {{180, 30, hexBytes("BE08F30F")}},
     .cleanOutputs = true},
    {.name = "StrippedStartPatternInTableSector",
     .disc = "menu2336.bin",
     .pokes = {{180, 30, hexBytes("BE08F30F")}},
     .cleanOutputs = true},
    {.name = "DirectoryItemOfSizeZero",
     .disc = "menu.bin",
     .records = {{"ITEM0002", 10, Bytes(8, 0)}},
     .note = "> The directory disagrees with INFO.VCD: items placed by INFO.VCD"},
    {.name = "DirectoryItemPastTheEnd",
     .disc = "menu.bin",
     .records = {{"ITEM0002", 2, hexBytes("B80B000000000BB8")}},
     .note = "> The directory disagrees with the sectors: items placed by INFO.VCD"},
    {.name = "DirectoryTrackOnTableSectors",
     .disc = "menu.bin",
     .records = {{"AVSEQ01", 2, hexBytes("1000000000000010")}},
     .note = "> The directory disagrees with the sectors: tracks placed by ENTRIES.VCD"},
    {.name = "InfoLacksItemFive",
     .disc = "menu.bin",
     .pokes = {{150, 0x36, hexBytes("0004")}},
     .note = "> INFO.VCD disagrees with the directory: items placed by the directory"},
    {.name = "SvcdEntriesLackLastTrack",
     .disc = "svcd.bin",
     .pokes = {{151, 0x0A, hexBytes("0002")}},
     .note = "> ENTRIES.SVD disagrees with the directory: tracks placed by the directory"},
    // A track no table names is found by the search: SVCD track 2 is numbered behind track 1,
    // never track 1 again.
    {.name = "SvcdTrackTwoInNoTable",
     .disc = "svcd.bin",
     .pokes = {{151, 0x0A, hexBytes("0002")}},
     .renames = {{"AVSEQ02", "AVSEQX2"}}},
    {.name = "SvcdEntriesAtOneLsn",
     .disc = "svcd.bin",
     .pokes = {{151, 0x0C, hexBytes("020011010200110103001101")}},
     .note = "> ENTRIES.SVD disagrees with the sectors: tracks placed by the directory"},
    {.name = "SvcdEntriesPastTheEnd",
     .disc = "svcd.bin",
     .pokes = {{151, 0x0C, hexBytes("027959700279597103795972")}},
     .note = "> ENTRIES.SVD disagrees with the directory: tracks placed by the directory"},
    {.name = "Stripped1980Units",
     .disc = "menu2336.bin",
     .pokes = {{150, 0x36, hexBytes("07BC")}},
     .note = "> INFO.VCD disagrees with the sectors: items placed by the directory"},
    {.name = "StrippedEntryAtLsn0",
     .disc = "menu2336.bin",
     .pokes = {{151, 0x0C, hexBytes("02000200")}},
     .note = "> ENTRIES.VCD disagrees with the sectors: tracks placed by the directory"},
    {.name = "StrippedTablesZeroed", .disc = "menu2336.bin", .zeroTables = true},
    // A Nero image without its track table: a track-at-once image in 2336-byte sectors, whose
    // pregaps ENTRIES counts but the image lacks, and a disc-at-once one whose sectors' headers
    // tell their LSNs.
    {.name = "NeroTrackAtOnceCut",
     .disc = "menu.nrg",
     .note = "> The Nero image has no track table (cut short or its end lost): its runs told "
             "by the disc's tables as far as the sectors agree",
     .keptBytes = 3000000},
    {.name = "NeroDiscAtOnceCut",
     .disc = "menu-dao.nrg",
     .note = "> The Nero image has no track table (cut short or its end lost): its sectors "
             "placed by their addresses",
     .keptBytes = 3800000},
    {.name = "NeroDiscAtOnceFooterZeroed",
     .disc = "menu-dao.nrg",
     .note = "> The Nero image has no track table (cut short or its end lost): its sectors "
             "placed by their addresses",
     .zeroFooter = true},
};

INSTANTIATE_TEST_SUITE_P(Discs, HostileTables,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "ThroughCue" : "");
                         });

} // namespace
} // namespace tarnwick
