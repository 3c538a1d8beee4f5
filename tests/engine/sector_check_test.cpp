// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Sector checks: the EDC, damage, empty user data and the SVCD start pattern.
#include "disc/cd_edc.h"
#include "disc/sector_check.h"
#include "disc/stream_start.h"
#include "image_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::SectorShape;

// The fast EDC is held to the bytewise one on random data; the fixed seed 7 makes any failure
// repeat, and the lengths take in zero, values on and beside 16 and 64, and sizes near a sector's.
TEST(CdEdc, FastCodeEqualsTheBytewiseDefinition) {
    std::mt19937 random(7);
    for (const std::size_t length :
         {0u, 1u, 15u, 16u, 17u, 63u, 64u, 80u, 127u, 2324u, 2332u, 4099u}) {
        Bytes bytes(length);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        EXPECT_EQ(cdEdc(bytes), cdEdcBytewise(bytes)) << length;
        // In parts, as a sector's subheader and user data are fed.
        const std::size_t half = length / 2;
        // The second argument carries on from an earlier code: for length 17, half is 8, so bytes
        // 0-7 are coded first and the remaining 9 are fed with that result, which must match the
        // code of the whole.
        EXPECT_EQ(cdEdc(std::span(bytes).subspan(half), cdEdc(std::span(bytes).first(half))),
                  cdEdcBytewise(bytes))
            << length;
    }
}

TEST(CdEdc, KnownCodes) {
    // The table's first entries follow from the reflected polynomial 0xD8018001.
    EXPECT_EQ(cdEdcBytewise(Bytes{0x01}), 0x90910101u);
    // With no initial value, the single set bit of 0x80 reaches the low end only on the eighth
    // shift, so the code equals the polynomial itself.
    EXPECT_EQ(cdEdcBytewise(Bytes{0x80}), 0xD8018001u);
    EXPECT_EQ(cdEdc(Bytes(64, 0)), 0u) << "zeros give zero: no initial value, no inversion";
}

// One sector built from wanted, then spoiled, and whether isDamaged must report it; method indexes
// kLayouts, 0 for the 2352-byte layout and 1 for the 2336-byte one.
struct DamageCase {
    const char* name;
    int method;
    SectorShape wanted;
    std::function<void(Bytes&, const SectorLayout&)> spoil; // applied after building
    bool damaged;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class Damage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Damage, IsFoundByTheChecksOfTheLayout) {
    const DamageCase& c = GetParam();
    const SectorLayout& layout = kLayouts[static_cast<std::size_t>(c.method)];
    // The image holds one sector, and spoil runs after buildImage has written any EDC, so its
    // change is measured against a code made over the unspoiled bytes.
    Bytes sector = testing::buildImage(layout, {c.wanted});
    if (c.spoil)
        c.spoil(sector, layout);
    EXPECT_EQ(isDamaged(layout, sectorOf(layout, sector)), c.damaged);
}

const auto noChange = [](Bytes&, const SectorLayout&) {};

INSTANTIATE_TEST_SUITE_P(
    Sectors, Damage,
    ::testing::Values(
        DamageCase{"Sound2352", 0, {}, noChange, false},
        DamageCase{"Sound2336", 1, {}, noChange, false},
        DamageCase{
            "EdcZeroMeansNotComputed", 0, {.edc = testing::Edc::notComputed}, noChange, false},
        DamageCase{"EdcWrong", 0, {.edc = testing::Edc::wrong}, noChange, true},
        DamageCase{"EdcWrong2336", 1, {.edc = testing::Edc::wrong}, noChange, true},
        DamageCase{"UserDataChanged",
                   0,
                   {},
                   [](Bytes& s, const SectorLayout& l) { s[l.payloadAt + 1000] ^= 0x40; },
                   true},
        DamageCase{"SubheaderChangedInBothCopies",
                   1,
                   {},
                   [](Bytes& s, const SectorLayout& l) {
                       // Byte 1 changes in both subheader copies alike, so the copies still agree
                       // and only the EDC, which covers the subheader, can show the damage.
                       s[l.subheaderAt + 1] ^= 1;
                       s[l.subheaderAt + 5] ^= 1;
                   },
                   true},
        DamageCase{"SyncMissing",
                   0,
                   {.edc = testing::Edc::notComputed},
                   [](Bytes& s, const SectorLayout&) { s[5] = 0; },
                   true},
        DamageCase{"NoSyncToCheckIn2336", 1, {.edc = testing::Edc::notComputed}, noChange, false},
        DamageCase{"SubheaderCopiesDiffer",
                   0,
                   {.edc = testing::Edc::notComputed},
                   [](Bytes& s, const SectorLayout& l) { s[l.subheaderAt + 4] = 9; },
                   true},
        DamageCase{"NotForm2",
                   1,
                   {.edc = testing::Edc::notComputed},
                   [](Bytes& s, const SectorLayout& l) {
                       // Submode 0x08 goes into both copies, so they agree and no EDC is computed;
                       // the sector fails only because the Form 2 bit 0x20 is clear.
                       s[l.subheaderAt + 2] = 0x08;
                       s[l.subheaderAt + 6] = 0x08;
                   },
                   true},
        DamageCase{"ZeroedByTheDrive2352", 0, {.zeroed = true}, noChange, true},
        DamageCase{"ZeroedByTheDrive2336", 1, {.zeroed = true}, noChange, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Any one byte of the user data, first, last or between, makes it a sector with data; the
// bytes around it (sync, subheader, EDC) do not.
TEST(EmptyPayload, OnlyWhenEveryUserDataByteIsZero) {
    for (const SectorLayout& layout : kLayouts) {
        // Each layout's sector with all-zero user data, which is copied and changed one byte at a
        // time below.
        const Bytes empty = testing::buildImage(layout, {{.emptyPayload = true}});
        EXPECT_TRUE(hasEmptyPayload(sectorOf(layout, empty))) << layout.methodLabel;
        // Offsets 0, 7, 8, the middle and the last bytes, so a check that skipped a prefix, a tail
        // or a stride of bytes would let one of them through.
        for (const std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{8},
                                     kPayloadSize / 2, kPayloadSize - 5, kPayloadSize - 1}) {
            Bytes sector = empty;
            sector[layout.payloadAt + at] = 0x80;
            EXPECT_FALSE(hasEmptyPayload(sectorOf(layout, sector)))
                << layout.methodLabel << ", byte " << at;
        }
    }
    // A default Sector has no payload bytes, so it counts as empty rather than as holding data.
    EXPECT_TRUE(hasEmptyPayload(Sector{})) << "no sector holds no data";
}

struct StartCase {
    const char* name;
    Bytes userData;
    bool starts;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class SvcdStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(SvcdStart, PackThenSystemHeaderThenPadding) {
    // Bytes past the pattern are 0xFF rather than zero, so the check cannot pass on zero padding;
    // a pattern longer than kPayloadSize is cut to it, as with the 2400-byte system header, which
    // then runs past the sector and must fail.
    Bytes payload(kPayloadSize, 0xFF);
    const Bytes& start = GetParam().userData;
    std::copy_n(start.begin(), std::min(start.size(), payload.size()), payload.begin());
    EXPECT_EQ(hasMpeg2PackStart(payload), GetParam().starts);
}

// Takes the bytes by value, so each case changes its own copy of the pattern in one byte.
Bytes changed(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

// One audio stream puts the padding packet at user-data offset 32, so BE 08 EE FF stands at 35.
TEST(SvcdStart, AsAuthoredTodayPutsPaddingAt32) {
    const Bytes start = testing::svcdStartBytes();
    EXPECT_EQ(start.size(), 36u);
    EXPECT_EQ(start[35], 0xBE);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, SvcdStart,
    ::testing::Values(
        StartCase{"OneAudioStream", testing::svcdStartBytes(12), true},
        StartCase{"TwoAudioStreams", testing::svcdStartBytes(15), true},
        StartCase{"StuffingBytes", testing::svcdStartBytes(12, 3), true},
        StartCase{"EmptySystemHeader", testing::svcdStartBytes(0), true},
        StartCase{"SystemHeaderRunsPastTheSector", testing::svcdStartBytes(2400), false},
        StartCase{"Mpeg1PackHeader", changed(testing::svcdStartBytes(), 4, 0x21), false},
        StartCase{"NoPackStart", changed(testing::svcdStartBytes(), 3, 0xBB), false},
        StartCase{"NoSystemHeader", changed(testing::svcdStartBytes(), 17, 0xE0), false},
        StartCase{"VideoPacketInsteadOfPadding", changed(testing::svcdStartBytes(), 35, 0xE0),
                  false},
        StartCase{"SystemHeaderLengthOffByOne", changed(testing::svcdStartBytes(12), 19, 13),
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// A sector carrying both the VCD start tag and the SVCD pack pattern is told as vcd, in each
// layout; the pattern alone gives svcd, and neither gives none.
TEST(StreamStart, VcdTagWinsWhenASectorShowsBoth) {
    for (const SectorLayout& layout : kLayouts) {
        const Bytes both = testing::buildImage(layout, {{.start = true, .svcdStart = true}});
        EXPECT_EQ(streamStartOf(sectorOf(layout, both)), StreamStart::vcd);
        const Bytes svcd = testing::buildImage(layout, {{.svcdStart = true}});
        EXPECT_EQ(streamStartOf(sectorOf(layout, svcd)), StreamStart::svcd);
        const Bytes none = testing::buildImage(layout, {{}});
        EXPECT_EQ(streamStartOf(sectorOf(layout, none)), StreamStart::none);
    }
}

} // namespace
} // namespace tarnwick
