// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The drive reader over a scripted disc: re-reads, zero fill, checks, counts, and a disc that
// leaves the drive.
#include "disc/sector_check.h"
#include "image_builder.h"
#include "recording_host.h"
#include "report/scan_report.h"
#include "scan/log_lines.h"
#include "scan/scan_input.h"
#include "scripted_sector_device.h"
#include "source/drive_source.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <vector>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::ScriptedSectorDevice;
using Fault = ScriptedSectorDevice::Fault;
// One raw sector of the image as the device returns it; the source's byte offsets are counted in
// these.
constexpr std::int64_t kSector = kDiscSectorSize;
constexpr std::int64_t kDiscSectors = 100;

// A fresh 100-sector image on each call, so a test can compare against it after a source has read
// its own copy.
Bytes discBytes() {
    return testing::buildImage(kLayout2336, std::vector<testing::SectorShape>(kDiscSectors));
}

struct Rig {
    // By default the device is made here from a new image; a test may pass in one it has scripted.
    explicit Rig(ReadPolicy policy, std::unique_ptr<ScriptedSectorDevice> owned =
                                        std::make_unique<ScriptedSectorDevice>(discBytes()))
        : device(owned.get()), source("/dev/sr0", {}, std::move(owned), std::move(policy)) {}

    // device is declared, and so initialised, before source takes the device over, so get() runs
    // before the move. The pointer stays valid while source lives.
    ScriptedSectorDevice* device; // owned by source
    DriveSource source;
};

// Reads into one slice. The result is the byte count, 0 at or past the end, or a negative errno.
std::int64_t readInto(DriveSource& source, Bytes& out, std::int64_t offset) {
    const IoSlice vec{out.data(), out.size()};
    return source.readAt({&vec, 1}, offset);
}

// The whole disc, blockSectors a read, as the scan reads it.
Bytes readDisc(DriveSource& source, std::int64_t blockSectors) {
    Bytes disc;
    // Advances by what each read returned, so a short last read ends the loop at the disc's size.
    for (std::int64_t offset = 0; offset < source.size();) {
        Bytes block(static_cast<std::size_t>(blockSectors * kSector));
        const std::int64_t got = readInto(source, block, offset);
        EXPECT_GT(got, 0) << "at " << offset;
        // A failed or empty read ends the loop rather than retrying the same offset forever.
        if (got <= 0)
            break;
        disc.insert(disc.end(), block.begin(), block.begin() + got);
        offset += got;
    }
    return disc;
}

// What a faulty sector's bytes should be once read: its original bytes, zeros, or the bytes of one
// scripted damaged read.
enum class Expect { original, zeros, damagedRead };

struct FaultyRow {
    std::int64_t lsn;
    Fault fault;
    Expect expect = Expect::original;
    int keptRead = 0; // for damagedRead: which read's bytes are handed on
    int reads;        // reads that covered the sector
};

struct RereadCase {
    const char* name;
    std::vector<FaultyRow> faults;
    // Rereads allowed after a sector's own read fails or after it fails the check.
    int retries = 3;
    // Without a check, damaged bytes are handed on as read.
    bool checked = true;
    std::int64_t blockSectors = 40; // runs of 32 and 8 sectors
    // Counts the source should report at the end.
    std::int64_t recovered = 0;
    std::int64_t damaged = 0;
};

void PrintTo(const RereadCase& c, std::ostream* os) {
    *os << c.name;
}

class Reread : public ::testing::TestWithParam<RereadCase> {};

TEST_P(Reread, HandsOnTheDiscWithBadSectorsSettled) {
    const RereadCase& c = GetParam();
    // An empty SectorCheck means no check at all.
    Rig r({.retries = c.retries,
           .isSound = c.checked ? SectorCheck(testing::isUnmarked) : SectorCheck()});
    for (const FaultyRow& row : c.faults)
        r.device->fault(row.lsn, row.fault);

    const Bytes read = readDisc(r.source, c.blockSectors);

    // Starts from the image and overlays, for each fault, what that sector should now hold.
    Bytes expected = discBytes();
    for (const FaultyRow& row : c.faults) {
        const Bytes sector = row.expect == Expect::zeros ? Bytes(kDiscSectorSize, 0)
                             : row.expect == Expect::damagedRead
                                 ? r.device->damaged(row.lsn, row.keptRead)
                                 : r.device->original(row.lsn);
        std::copy(sector.begin(), sector.end(), expected.begin() + row.lsn * kSector);
        EXPECT_EQ(r.device->readsOf(row.lsn), row.reads) << "sector " << row.lsn;
    }
    ASSERT_EQ(read.size(), expected.size());
    // Compared a sector at a time, so a failure names the sector.
    for (std::int64_t lsn = 0; lsn < kDiscSectors; ++lsn) {
        EXPECT_TRUE(std::equal(expected.begin() + lsn * kSector,
                               expected.begin() + (lsn + 1) * kSector,
                               read.begin() + lsn * kSector))
            << "sector " << lsn;
    }
    EXPECT_EQ(r.source.recoveredSectors(), c.recovered);
    EXPECT_EQ(r.source.damagedSectors(), c.damaged);
}

constexpr auto fails = ScriptedSectorDevice::ReadAs::fails;
constexpr auto damaged = ScriptedSectorDevice::ReadAs::damaged;
// With no scripted first reads, every read of the sector fails, or for neverSound is damaged.
const Fault neverReads{.first = {}, .afterwards = fails};
// When damaged reads are followed by failing ones, the last damaged read is handed on rather than
// zeros: DamagedThenUnreadableKeepsDamagedBytes keeps read 2 of 4.
const Fault neverSound{.first = {}, .afterwards = damaged};

// With 3 retries, a sector that fails in a run is read alone and then gets up to 3 more reads, so
// one that never reads costs 1 + 1 + 3 = 5. A failed check names its sector, so it skips the lone
// read: NeverPassesKeepsLastRead costs 1 + 3 = 4. Success on the lone read counts nothing; success
// on a retry counts as recovered. A one-sector run is its own lone read, so OneSectorReadIsItsOwn
// counts as recovered.
INSTANTIATE_TEST_SUITE_P(
    BadSectors, Reread,
    ::testing::Values(
        // A failed run says not which sector failed: each is read on its own before any retry.
        RereadCase{.name = "RunFailsSectorReadsAlone",
                   .faults = {{.lsn = 40, .fault = {.first = {fails}}, .reads = 2}}},
        RereadCase{.name = "ReadFailsThenRecovers",
                   .faults = {{.lsn = 45, .fault = {.first = {fails, fails, fails}}, .reads = 4}},
                   .recovered = 1},
        RereadCase{
            .name = "NeverReadsBecomesZeros",
            .faults = {{.lsn = 50, .fault = neverReads, .expect = Expect::zeros, .reads = 5}},
            .damaged = 1},
        RereadCase{.name = "FailsCheckThenPasses",
                   .faults = {{.lsn = 60, .fault = {.first = {damaged, damaged}}, .reads = 3}},
                   .recovered = 1},
        RereadCase{.name = "NeverPassesKeepsLastRead",
                   .faults = {{.lsn = 61,
                               .fault = neverSound,
                               .expect = Expect::damagedRead,
                               .keptRead = 4,
                               .reads = 4}},
                   .damaged = 1},
        RereadCase{.name = "FailsThenNeverPassesKeepsLastRead",
                   .faults = {{.lsn = 62,
                               .fault = {.first = {fails, fails}, .afterwards = damaged},
                               .expect = Expect::damagedRead,
                               .keptRead = 5,
                               .reads = 5}},
                   .damaged = 1},
        RereadCase{.name = "DamagedThenUnreadableKeepsDamagedBytes",
                   .faults = {{.lsn = 63,
                               .fault = {.first = {damaged, damaged}, .afterwards = fails},
                               .expect = Expect::damagedRead,
                               .keptRead = 2,
                               .reads = 4}},
                   .damaged = 1},
        RereadCase{.name = "NoRetriesAfterItsOwnRead",
                   .faults = {{.lsn = 40, .fault = {.first = {fails}}, .reads = 2},
                              {.lsn = 45,
                               .fault = {.first = {fails, fails}},
                               .expect = Expect::zeros,
                               .reads = 2},
                              {.lsn = 75, // a run of its own: a failed run reads each again
                               .fault = {.first = {damaged}},
                               .expect = Expect::damagedRead,
                               .keptRead = 1,
                               .reads = 1}},
                   .retries = 0,
                   .damaged = 2},
        RereadCase{
            .name = "EdgesOfRunsAndDisc",
            .faults = {{.lsn = 0, .fault = neverReads, .expect = Expect::zeros, .reads = 5},
                       {.lsn = 31, .fault = neverReads, .expect = Expect::zeros, .reads = 5},
                       {.lsn = 32, .fault = {.first = {fails, fails}}, .reads = 3},
                       {.lsn = 99, .fault = neverReads, .expect = Expect::zeros, .reads = 5}},
            .recovered = 1,
            .damaged = 3},
        RereadCase{.name = "OneSectorReadIsItsOwn",
                   .faults = {{.lsn = 7, .fault = {.first = {fails}}, .reads = 2}},
                   .blockSectors = 1,
                   .recovered = 1},
        RereadCase{.name = "WithoutCheckDamagedBytesPass",
                   .faults = {{.lsn = 70,
                               .fault = {.first = {damaged}},
                               .expect = Expect::damagedRead,
                               .keptRead = 1,
                               .reads = 1}},
                   .checked = false}),
    [](const auto& info) { return std::string(info.param.name); });

// The disc's tables are read before the scan reads the same sectors again: each sector read
// again counts once, as its latest read left it.
TEST(DriveSource, ASectorReadTwiceCountsOnceAsItsLatestReadLeftIt) {
    // With one retry, sector 3's three failures are the run, its lone read and its retry, so the
    // first pass leaves it damaged. Sector 5's two failures leave it recovered on its retry.
    Rig r({.retries = 1, .isSound = testing::isUnmarked});
    r.device->fault(3, Fault{{fails, fails, fails}}); // damaged on the first pass only
    r.device->fault(5, Fault{{fails, fails}});        // recovered on the first pass
    r.device->fault(7, neverReads);

    readDisc(r.source, 40);
    EXPECT_EQ(r.source.recoveredSectors(), 1);
    EXPECT_EQ(r.source.damagedSectors(), 2);

    // On the second pass sector 3 reads the first time and now counts as recovered, sector 5 stays
    // recovered, and only 7 stays damaged: 2 and 1.
    const Bytes again = readDisc(r.source, 40);
    EXPECT_EQ(r.source.recoveredSectors(), 2);
    EXPECT_EQ(r.source.damagedSectors(), 1);
    // recoveredAt gives byte offsets in sector order.
    EXPECT_EQ(r.source.recoveredAt(), (std::vector<std::int64_t>{3 * kSector, 5 * kSector}));
    // The bytes handed on for sector 3 are now its original ones.
    EXPECT_TRUE(std::equal(again.begin() + 3 * kSector, again.begin() + 4 * kSector,
                           r.device->original(3).begin()));
}

TEST(DriveSource, ReadsManySectorsACall) {
    Rig r({});
    readDisc(r.source, 40);
    // Each 40-sector block goes to the device as one call of 32 sectors and then one of 8. The
    // last block, cut short at sector 100, is a single call of 20.
    const std::vector<std::pair<std::int64_t, std::size_t>> calls{
        {0, 32}, {32, 8}, {40, 32}, {72, 8}, {80, 20}};
    EXPECT_EQ(r.device->calls(), calls);
}

TEST(DriveSource, DiscLeavingTheDriveFailsTheRead) {
    // Each errno for a disc that is gone comes back negated from the read after removal.
    for (const int reason : {ENOMEDIUM, ENODEV}) {
        Rig r({});
        Bytes block(40 * kSector);
        ASSERT_EQ(readInto(r.source, block, 0), 40 * kSector);
        r.device->takeOut(reason);
        // The read fails as a whole rather than being filled with zeros.
        EXPECT_EQ(readInto(r.source, block, 40 * kSector), -reason);
        EXPECT_EQ(r.source.damagedSectors(), 0) << "nothing handed on";
    }
}

TEST(DriveSource, OffsetsAndLengths) {
    Rig r({});
    const Bytes disc = discBytes();
    EXPECT_EQ(r.source.size(), kDiscSectors * kSector);
    Bytes block(4 * kSector);
    // Offsets must be whole sectors and not negative.
    EXPECT_EQ(readInto(r.source, block, 1), -EINVAL);
    EXPECT_EQ(readInto(r.source, block, -kSector), -EINVAL);
    // At or past the end a read gives 0 bytes rather than an error.
    EXPECT_EQ(readInto(r.source, block, r.source.size()), 0);
    EXPECT_EQ(readInto(r.source, block, r.source.size() + kSector), 0);

    // Past the lead-out the read is short; a length that ends inside a sector gets that much.
    ASSERT_EQ(readInto(r.source, block, 98 * kSector), 2 * kSector);
    EXPECT_TRUE(std::equal(disc.end() - 2 * kSector, disc.end(), block.begin()));
    Bytes part(kSector + 100);
    // Lengths need not be whole sectors; only the offset must be.
    ASSERT_EQ(readInto(r.source, part, 5 * kSector), kSector + 100);
    EXPECT_TRUE(std::equal(part.begin(), part.end(), disc.begin() + 5 * kSector));
}

TEST(DriveSource, GathersIntoTheScansVectors) {
    Rig r({});
    const Bytes disc = discBytes();
    // Head, payload and EDC of each sector in places of their own, as the scan lays them out.
    constexpr std::size_t kHead = kLayout2336.payloadAt;
    // Three sectors, each split into three slices, nine in all.
    Bytes heads(3 * kHead), payloads(3 * kPayloadSize), edcs(3 * kEdcSize);
    std::vector<IoSlice> vecs;
    for (std::size_t i = 0; i < 3; ++i) {
        vecs.push_back({heads.data() + i * kHead, kHead});
        vecs.push_back({payloads.data() + i * kPayloadSize, kPayloadSize});
        vecs.push_back({edcs.data() + i * kEdcSize, kEdcSize});
    }
    // One readAt call fills the nine slices in order, head then payload then EDC for each sector.
    // Rejoined, they are three sectors of the image from sector 10.
    ASSERT_EQ(r.source.readAt(vecs, 10 * kSector), 3 * kSector);
    Bytes joined;
    for (std::size_t i = 0; i < 3; ++i) {
        joined.insert(joined.end(), heads.begin() + i * kHead, heads.begin() + (i + 1) * kHead);
        joined.insert(joined.end(), payloads.begin() + i * kPayloadSize,
                      payloads.begin() + (i + 1) * kPayloadSize);
        joined.insert(joined.end(), edcs.begin() + i * kEdcSize, edcs.begin() + (i + 1) * kEdcSize);
    }
    EXPECT_TRUE(std::equal(joined.begin(), joined.end(), disc.begin() + 10 * kSector));
}

// A rip through the scan: a sector that never reads stays in place as zeros and is reported,
// one that reads on a second try is recovered; nothing else about the run changes.
struct RipCase {
    const char* name;
    std::vector<std::pair<std::int64_t, Fault>> faults;
    std::vector<std::string> damage; // the line after the End line, if any
    // Counts the source should report at the end.
    std::int64_t recovered;
    std::int64_t damaged;
};

void PrintTo(const RipCase& c, std::ostream* os) {
    *os << c.name;
}

class Rip : public ::testing::TestWithParam<RipCase> {};

TEST_P(Rip, KeepsTheRunWholeAndSaysWhatWasDamaged) {
    const RipCase& c = GetParam();
    // Eight sectors with a run marked from sector 1 to 6; sectors 0 and 7 lie outside it.
    std::vector<testing::SectorShape> sectors(8);
    sectors[1].start = true;
    sectors[6].end = true;
    const Bytes disc = testing::buildImage(kLayout2336, sectors);
    auto device = std::make_unique<ScriptedSectorDevice>(disc);
    for (const auto& [lsn, fault] : c.faults)
        device->fault(lsn, fault);
    // Two retries, with the real sector check isIntactMode2Sector in place of the scripted marks.
    DriveSource source("/dev/sr0", {}, std::move(device),
                       {.retries = 2, .isSound = isIntactMode2Sector});
    const testing::TempDir dir;
    testing::RecordingHost host;
    host.base = dir / "rip";
    const ScanOutcome outcome = scanSource(source, kLayout2336, host, host.settings(kLayout2336));

    ASSERT_TRUE(outcome.finished());
    // The run begins at byte offset kSector and ends at 7·kSector whether or not a sector in it
    // was damaged.
    std::vector<std::string> expected{setupLine("/dev/sr0", "2336B/Sector"), trackLine(1),
                                      beginLine(kSector), endLine(7 * kSector)};
    expected.insert(expected.end(), c.damage.begin(), c.damage.end());
    expected.push_back(driveLine(c.recovered, c.damaged));
    expected.push_back(kFinishedLine);
    EXPECT_EQ(host.log, expected);
    // The file holds the payloads of sectors 1 to 6 only.
    Bytes want = testing::payloadsOf(kLayout2336, disc, {1, 2, 3, 4, 5, 6});
    // A sector whose reads keep failing is zeros in the file. Its payload index is lsn − 1 because
    // the run starts at sector 1, so sector 3 zeroes from 2·kPayloadSize.
    for (const auto& [lsn, fault] : c.faults)
        if (fault.afterwards == ScriptedSectorDevice::ReadAs::fails)
            std::fill_n(want.begin() + (lsn - 1) * static_cast<std::int64_t>(kPayloadSize),
                        kPayloadSize, 0);
    EXPECT_TRUE(testing::readFile(dir / "rip-1.mpg") == want);
    EXPECT_EQ(source.recoveredSectors(), c.recovered);
    EXPECT_EQ(source.damagedSectors(), c.damaged);

    // The report gives the run's recovered sectors and those still damaged by input offset.
    nlohmann::json recovered = nlohmann::json::array(), damaged = nlohmann::json::array();
    // Expected byte offsets are lsn·kSector: damaged for faults that keep failing, recovered for
    // the rest.
    for (const auto& [lsn, fault] : c.faults)
        (fault.afterwards == ScriptedSectorDevice::ReadAs::fails ? damaged : recovered)
            .push_back(lsn * kSector);
    ASSERT_TRUE(outcome.drive.has_value());
    EXPECT_EQ(nlohmann::json(outcome.drive->recoveredAt), recovered);
    const auto report = nlohmann::json::parse(reportDocument(
        {.program = "tarnwick-cli", .request = {.input = "/dev/sr0", .drive = true}}, outcome));
    const nlohmann::json& run = report["outputs"][0]["runs"][0];
    EXPECT_EQ(run["recoveredSectors"], recovered);
    nlohmann::json damagedOffsets = nlohmann::json::array();
    // damagedSectors comes as ranges of an offset and a sector count, expanded here to one offset
    // per sector.
    for (const nlohmann::json& range : run["damagedSectors"])
        for (std::int64_t i = 0; i < range["sectors"].get<std::int64_t>(); ++i)
            damagedOffsets.push_back(range["offset"].get<std::int64_t>() + i * kSector);
    EXPECT_EQ(damagedOffsets, damaged);
}

using ReadAs = ScriptedSectorDevice::ReadAs;

// In DamagedThenSound, one damaged read followed by sound ones is recovered on a retry. In
// TwoNeverRead, sectors 2 and 5 are not adjacent, yet a single damage line is expected, carrying
// the count 2 and the first offset.
INSTANTIATE_TEST_SUITE_P(
    Rips, Rip,
    ::testing::Values(
        RipCase{"Sound", {}, {}, 0, 0},
        RipCase{"ReadsOnTheSecondTry", {{3, Fault{{ReadAs::fails, ReadAs::fails}}}}, {}, 1, 0},
        RipCase{"DamagedThenSound", {{4, Fault{{ReadAs::damaged}}}}, {}, 1, 0},
        RipCase{"NeverReads", {{3, Fault{{}, ReadAs::fails}}}, {damageLine(1, 3 * kSector)}, 0, 1},
        RipCase{"TwoNeverRead",
                {{2, Fault{{}, ReadAs::fails}}, {5, Fault{{}, ReadAs::fails}}},
                {damageLine(2, 2 * kSector)},
                0,
                2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarnwick
