// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: whatever a disc's tables and sectors hold, reading them ends, every count
// and address stays bounded, and the scan that follows them writes each run's sectors where
// its log says they are, never a table sector, and never two planned runs into one file. The
// image is read in memory and the outputs only counted and hashed: no file per input.
//
// Input: one mode byte, then the bytes below.
//   bit 2 set: the bytes are a Nero image, read for its track table alone.
//   otherwise: bit 0: 2336-byte layout, bit 1: Auto Ending. Then the user data of the Form 1
//   sectors at LSN 16 (volume descriptor), 150 (INFO), 151 (ENTRIES) and from 17 on (the
//   directory), 2048 bytes each as far as they go, and one byte a sector for the sectors from
//   LSN 225 on (see sectorFrom). The harness writes each sector whole, EDC included, so the
//   fuzzer need not find checksums.
#include "fuzz_support.h"

#include "base/file_checksums.h"
#include "disc/cd_address.h"
#include "disc/cd_edc.h"
#include "disc/iso9660_directory.h"
#include "disc/sector_check.h"
#include "disc/vcd_entries.h"
#include "disc/vcd_info.h"
#include "disc/video_cd_tables.h"
#include "scan/disc_plan.h"
#include "scan/log_lines.h"
#include "scan/output_names.h"
#include "scan/scan_input.h"
#include "sheet/nero_image.h"
#include "source/disc_sectors.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tarnwick;
using namespace tarnwick::fuzz;

constexpr std::size_t kUserData = 2048;
constexpr std::int64_t kFirstItemLsn = 225;
constexpr std::int64_t kMostSectors = 600;

class FuzzHost : public ScanHost {
  public:
    std::vector<std::string> log;
    void setProgressMaximum(std::int64_t) override {}
    void appendLog(const std::string& line) override { log.push_back(line); }
    RunState checkIn(const ScanProgress&) override { return rsRun; }
    RunState waitWhilePaused() override { fail("waited although never paused"); }
};

// The fuzz bytes, taken from the front as the disc is built.
class Taker {
  public:
    Taker(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    Bytes take(std::size_t count) {
        const std::size_t n = std::min(count, left());
        Bytes bytes(data_ + at_, data_ + at_ + n);
        at_ += n;
        bytes.resize(count, 0);
        return bytes;
    }
    std::size_t left() const { return size_ - at_; }
    std::uint8_t next() { return left() == 0 ? 0 : data_[at_++]; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// One sector of the image, zeroed before it is written.
using SectorBytes = std::span<std::uint8_t>;

// By memcpy, not a loop of bytes that coverage would trace: a disc is a megabyte an input.
void put(SectorBytes sector, std::size_t at, std::span<const std::uint8_t> bytes) {
    std::memcpy(sector.subspan(at, bytes.size()).data(), bytes.data(), bytes.size());
}

void putEdc(SectorBytes sector, const SectorLayout& layout, std::size_t covered) {
    const std::uint32_t edc = cdEdc(sector.subspan(layout.subheaderAt, covered));
    for (std::size_t i = 0; i < 4; ++i)
        sector[layout.subheaderAt + covered + i] = static_cast<std::uint8_t>(edc >> (8 * i));
}

void putSubheader(SectorBytes sector, const SectorLayout& layout, std::uint8_t file,
                  std::uint8_t mode) {
    if (layout.subheaderAt > 0) {
        std::fill_n(sector.begin() + 1, 10, 0xFF);
        sector[15] = 2;
    }
    for (std::size_t copy = 0; copy < 8; copy += 4) {
        sector[layout.subheaderAt + copy] = file;
        sector[layout.subheaderAt + copy + 2] = mode;
    }
}

void writeForm1(SectorBytes sector, const SectorLayout& layout,
                std::span<const std::uint8_t> userData) {
    putSubheader(sector, layout, 0, 0x08);
    put(sector, layout.payloadAt, userData);
    putEdc(sector, layout, kSubheaderSize + kUserData);
}

// The Form 1 sector that no table is given for, made once a layout: most of the 225 in front of
// the items are such.
std::span<const std::uint8_t> emptyForm1Sector(const SectorLayout& layout) {
    static const std::array<Bytes, kLayouts.size()> sectors = [] {
        std::array<Bytes, kLayouts.size()> made;
        for (std::size_t i = 0; i < kLayouts.size(); ++i) {
            made[i].assign(kLayouts[i].sectorSize, 0);
            writeForm1(made[i], kLayouts[i], Bytes(kUserData, 0));
        }
        return made;
    }();
    return sectors[static_cast<std::size_t>(&layout - kLayouts.data())];
}

// A data sector's payload: byte b of the sector at LSN n is (7n + b) % 251 + 1, never zero,
// read from one run of the pattern at 7n % 251.
constexpr std::size_t kPatternPeriod = 251;
std::span<const std::uint8_t> payloadPattern(std::int64_t lsn) {
    static const Bytes pattern = [] {
        Bytes made(kPatternPeriod + kPayloadSize);
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = static_cast<std::uint8_t>(i % kPatternPeriod + 1);
        return made;
    }();
    const auto from = static_cast<std::size_t>(lsn * 7) % kPatternPeriod;
    return std::span(pattern).subspan(from, kPayloadSize);
}

// One byte a sector: bits 0-1 the kind (empty, data, stream start, end code), bit 2 real-time
// and bit 3 end-of-file in the submode, bit 4 file number 0, bit 5 damaged (EDC wrong).
void writeDataSector(SectorBytes sector, const SectorLayout& layout, std::uint8_t code,
                     std::int64_t lsn) {
    const std::uint8_t mode =
        kSubmodeForm2 | (code & 4 ? kSubmodeRealTime : 0) | (code & 8 ? kSubmodeEndOfFile : 0);
    putSubheader(sector, layout, code & 16 ? 0 : 1, mode);
    if ((code & 3) != 0)
        put(sector, layout.payloadAt, payloadPattern(lsn));
    if ((code & 3) == 2)
        put(sector, layout.startTagAt(), StartTag);
    if ((code & 3) == 3)
        put(sector, layout.endTagAt(), EndTag);
    putEdc(sector, layout, kSubheaderSize + kPayloadSize);
    if (code & 32)
        sector[layout.payloadAt + kPayloadSize] ^= 1;
}

struct Disc {
    Bytes image;
    std::map<std::int64_t, Bytes> tables; // user data of the Form 1 sectors given
};

// Into one disc kept from input to input, each sector written in place: a megabyte image
// allocated afresh for each would cost more page faults than the scan takes.
void buildDisc(const SectorLayout& layout, Taker& bytes, Disc& disc) {
    disc.tables.clear();
    disc.tables[kVolumeDescriptorLsn] = bytes.take(kUserData);
    disc.tables[kInfoLsn] = bytes.take(kUserData);
    disc.tables[kEntriesLsn] = bytes.take(kUserData);
    for (std::int64_t lsn = kVolumeDescriptorLsn + 1; lsn < kInfoLsn && bytes.next() != 0; ++lsn)
        disc.tables[lsn] = bytes.take(kUserData);
    const auto dataSectors = static_cast<std::int64_t>(
        std::min(bytes.left(), static_cast<std::size_t>(kMostSectors - kFirstItemLsn)));
    disc.image.assign(static_cast<std::size_t>(kFirstItemLsn + dataSectors) * layout.sectorSize, 0);
    const auto sectorAt = [&](std::int64_t lsn) {
        return SectorBytes(disc.image)
            .subspan(static_cast<std::size_t>(lsn) * layout.sectorSize, layout.sectorSize);
    };
    for (std::int64_t lsn = 0; lsn < kFirstItemLsn; ++lsn) {
        const auto given = disc.tables.find(lsn);
        if (given == disc.tables.end())
            put(sectorAt(lsn), 0, emptyForm1Sector(layout));
        else
            writeForm1(sectorAt(lsn), layout, given->second);
    }
    for (std::int64_t lsn = kFirstItemLsn; lsn < kFirstItemLsn + dataSectors; ++lsn)
        writeDataSector(sectorAt(lsn), layout, bytes.next(), lsn);
}

void checkTables(const Disc& disc) {
    if (const auto items = readSegmentItems(disc.tables.at(kInfoLsn))) {
        std::int64_t previous = -1;
        for (const SegmentItem& item : *items) {
            check(item.firstLsn > previous && item.units >= 1 && item.number <= kMostSegmentUnits,
                  "items in order, each of whole units");
            check(item.firstLsn + item.units * kSegmentUnitSectors <= kLargestDisc,
                  "items on the disc");
            previous = item.firstLsn;
        }
    }
    if (const auto entries = readEntryPoints(disc.tables.at(kEntriesLsn))) {
        check(!entries->empty() && entries->size() <= 500, "entries counted");
        for (std::size_t i = 0; i < entries->size(); ++i)
            check((*entries)[i].track >= 2 && (*entries)[i].track <= 99 &&
                      (*entries)[i].lsn < kLargestDisc &&
                      (i == 0 || (*entries)[i - 1].lsn <= (*entries)[i].lsn),
                  "entries of MPEG tracks, in disc order");
    }
    int reads = 0;
    const UserDataReader read = [&](std::int64_t lsn) -> std::optional<Bytes> {
        check(++reads <= 3 * 200, "a directory is read in a bounded number of sectors");
        const auto found = disc.tables.find(lsn);
        return found == disc.tables.end() ? Bytes(kUserData, 0) : found->second;
    };
    const VideoCdTables tables = readVideoCdTables(read);
    for (const std::vector<DiscFile>* files : {&tables.itemFiles, &tables.trackFiles})
        for (const DiscFile& file : *files)
            check(!file.name.empty() && file.lsn < kLargestDisc && file.sectors >= 0,
                  "files on the disc");
    if (tables.volumeId)
        check(tables.volumeId->size() <= 32, "volume id within its field");
    if (const auto header = readInfoHeader(disc.tables.at(kInfoLsn)))
        check(header->albumId.size() <= 16, "album id within its field");
    kindOfEntries(disc.tables.at(kEntriesLsn));
}

struct Run {
    std::string output;
    std::int64_t begin, end;
};

// Heading, Begin and End, then Cut and damage lines as they come; Missing lines between runs,
// lines of tables set aside after the set-up line.
std::vector<Run> runsOf(const std::vector<std::string>& log, const std::string& base) {
    check(log.size() >= 3 && log.back() == kFinishedLine, "set-up, runs, Finished");
    std::vector<Run> runs;
    for (std::size_t i = 1; i + 1 < log.size(); ++i) {
        if (log[i].rfind(nothingFoundLine(""), 0) == 0) {
            check(runs.empty() && i + 2 == log.size(), "nothing found only when nothing was");
            continue;
        }
        // A table set aside, and the runs only it places: told, and nothing written of them.
        if (log[i].rfind("> ", 0) == 0 &&
            (log[i].find(" disagrees with ") != std::string::npos ||
             log[i].find(", only a table set aside places ") != std::string::npos))
            continue;
        unsigned number = 0;
        char kind[6] = {};
        if (std::sscanf(log[i].c_str(), "> Missing: %5s %u,", kind, &number) == 2) {
            // A run the tables place past the input's end: named, and nothing written of it.
            check(log[i] == missingLine(std::string_view(kind) == "item", number),
                  "a missing run's line");
            continue;
        }
        Run run{};
        if (std::sscanf(log[i].c_str(), "--- Item %u ---", &number) == 1 &&
            log[i] == itemLine(number))
            run.output = itemOutputName(base, false, number);
        else if (std::sscanf(log[i].c_str(), "--- Track %u ---", &number) == 1 &&
                 log[i] == trackLine(number))
            run.output = outputName(base, false, number);
        else
            fail("a run's heading: " + log[i]);
        check(i + 2 < log.size() &&
                  std::sscanf(log[i + 1].c_str(), "> MPEG data Begin at %" SCNd64 " Bytes",
                              &run.begin) == 1 &&
                  std::sscanf(log[i + 2].c_str(), "> MPEG data End at %" SCNd64 " Bytes",
                              &run.end) == 1,
              "Begin and End lines");
        i += 2;
        while (i + 2 < log.size() && log[i + 1].rfind("> ", 0) == 0 &&
               log[i + 1].rfind("> MPEG", 0) != 0 && log[i + 1].rfind(nothingFoundLine(""), 0) != 0)
            ++i; // Cut and damage lines
        runs.push_back(run);
    }
    return runs;
}

// Which planned run, if any, holds the sector at lsn.
const PlannedRun* plannedRunAt(const std::vector<PlannedRun>& plan, std::int64_t lsn) {
    for (const PlannedRun& run : plan)
        if (lsn >= run.firstLsn && (!run.endLsn || lsn < *run.endLsn))
            return &run;
    return nullptr;
}

// A table sector: one of the ISO 9660 and Video CD tables in front of the item area, or any
// Form 1 sector; none may be copied into an output.
bool isTableSector(const SectorLayout& layout, const Disc& disc, std::int64_t at) {
    const auto S = static_cast<std::int64_t>(layout.sectorSize);
    const std::uint8_t mode =
        disc.image[static_cast<std::size_t>(at) + layout.subheaderAt + kSubmodeInSubheader];
    return at / S < kFirstItemLsn || !(mode & kSubmodeForm2);
}

// What an output must hold: the payloads of its runs' sectors, hashed as they are met rather
// than gathered, which would cost a megabyte of fresh memory an input.
struct ExpectedOutput {
    Sha256 digest;
    std::int64_t size = 0;
};

// The scan reads the image in memory and opens no output: each output's size and SHA-256 are
// what the run's payloads give.
void checkScan(const SectorLayout& layout, const Disc& disc, bool autoEnd) {
    MemorySource input("disc.bin", disc.image);
    const std::string base = "/nonexistent/out"; // never opened
    FuzzHost host;
    const ScanOutcome outcome = scanSource(input, layout, host,
                                           {.autoEnding = autoEnd,
                                            .outputBase = base,
                                            .digestOutputs = true,
                                            .countOutputsOnly = true});
    check(outcome.finished(), outcome.failure ? outcome.failure->what() : "stopped unasked");
    DiscSectors sectors(input, layout);
    const std::vector<PlannedRun> plan = planDisc(sectors).runs;
    const auto S = static_cast<std::int64_t>(layout.sectorSize);
    std::map<std::string, ExpectedOutput> expected;
    std::map<std::string, const PlannedRun*> plannedIn; // the planned run each output holds
    std::int64_t previousEnd = 0;
    for (const Run& run : runsOf(host.log, base)) {
        check(run.begin >= previousEnd && run.begin < run.end &&
                  run.end <= static_cast<std::int64_t>(disc.image.size()) &&
                  (run.end - run.begin) % S == 0 && run.begin % S == 0,
              "runs of whole sectors, in order, never overlapping");
        ExpectedOutput& file = expected[run.output];
        for (std::int64_t at = run.begin; at < run.end; at += S) {
            check(!isTableSector(layout, disc, at), "no table sector is ever copied");
            file.digest.update(
                std::span(disc.image)
                    .subspan(static_cast<std::size_t>(at) + layout.payloadAt, kPayloadSize));
            file.size += static_cast<std::int64_t>(kPayloadSize);
        }
        if (const PlannedRun* planned = plannedRunAt(plan, run.begin / S)) {
            const auto [held, first] = plannedIn.try_emplace(run.output, planned);
            check(first || held->second == planned, "no output file holds two planned runs");
        }
        previousEnd = run.end;
    }
    check(outcome.files.size() == expected.size(), "every run has its output, and no more");
    for (const OutputFile& file : outcome.files) {
        const auto it = expected.find(file.path);
        check(it != expected.end(), "no output beyond the runs logged");
        check(file.size == it->second.size && file.sha256 == it->second.digest.hex(),
              "an output holds its runs' payloads");
    }
}

void checkNero(const std::uint8_t* data, std::size_t size) {
    MemorySource image("disc.nrg", std::span(data, size));
    const std::vector<ScanTarget> tracks = neroTracks(image);
    check(tracks.size() <= 99, "at most 99 tracks");
    for (const ScanTarget& track : tracks)
        check(track.layout && track.firstLsn && *track.firstLsn >= 0 && track.end &&
                  *track.end >= track.begin && track.begin >= 0,
              "tracks of sectors from LSN 0 on");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    if (data[0] & 4) {
        checkNero(data + 1, size - 1);
        return 0;
    }
    const SectorLayout& layout = kLayouts[data[0] & 1];
    Taker bytes(data + 1, size - 1);
    static Disc disc;
    buildDisc(layout, bytes, disc);
    checkTables(disc);
    checkScan(layout, disc, data[0] & 2);
    return 0;
}
