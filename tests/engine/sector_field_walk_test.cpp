// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Items and tracks told by the sectors' fields alone, on the sector patterns vcdxbuild writes.
#include "disc/sector_field_walk.h"
#include "image_builder.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::SectorShape;

const SectorLayout& kLayout = kLayout2336;

// Subheader submodes as a Video CD's sectors carry them.
constexpr std::uint8_t kRealTimeVideo = 0x62; // real-time, Form 2, video
constexpr std::uint8_t kRealTimeEmpty = 0x60; // an item's filler, a track's margin
constexpr std::uint8_t kRealTimeLast = 0xE0;  // the same, marked end-of-file
constexpr std::uint8_t kPregap = 0x20;        // Form 2 only

const SectorShape kTable{.form1Data = Bytes(2048, 0x41)};
const SectorShape kItemStart{.start = true, .submode = kRealTimeVideo};
const SectorShape kData{.submode = kRealTimeVideo};
const SectorShape kDataLast{.submode = kRealTimeLast};
const SectorShape kEndCode{.end = true, .submode = kRealTimeVideo};
const SectorShape kFiller{.emptyPayload = true, .submode = kRealTimeEmpty};
const SectorShape kMarginLast{.emptyPayload = true, .submode = kRealTimeLast};
const SectorShape kPregapSector{.track = 0, .emptyPayload = true, .submode = kPregap};
const SectorShape kZeroed{.zeroed = true};

struct Stretch {
    SectorShape shape;
    int count;
};

struct Walked {
    std::vector<SectorSpan> items, tracks;
    bool itemAreaEnded;
};

// The stretches in LSN order; a count of 0 stands for a gap the input does not hold.
Walked walk(const std::vector<Stretch>& disc) {
    std::vector<SectorShape> shapes;
    for (const Stretch& s : disc)
        shapes.insert(shapes.end(), static_cast<std::size_t>(s.count), s.shape);
    const Bytes image = testing::buildImage(kLayout, shapes);
    SectorFieldWalk walker;
    std::int64_t lsn = 0;
    std::size_t index = 0;
    for (const Stretch& s : disc) {
        if (s.count == 0) {
            walker.gap();
            lsn += 150;
        }
        for (int i = 0; i < s.count; ++i, ++lsn, ++index) {
            const auto bytes =
                std::span(image).subspan(index * kLayout.sectorSize, kLayout.sectorSize);
            walker.take(lsn, kLayout, sectorOf(kLayout, bytes));
        }
    }
    walker.end();
    return {walker.items(), walker.tracks(), walker.itemAreaEnded()};
}

using Spans = std::vector<std::tuple<unsigned, std::int64_t, std::int64_t>>;

Spans spans(const std::vector<SectorSpan>& found) {
    Spans list;
    for (const SectorSpan& s : found)
        list.emplace_back(s.number, s.firstLsn, s.endLsn);
    return list;
}

// The tables, the segment area from LSN 225 in units of 150 sectors, the pregap.
std::vector<Stretch> firstTrack(std::vector<Stretch> items) {
    std::vector<Stretch> disc{{kTable, 225}};
    disc.insert(disc.end(), items.begin(), items.end());
    disc.push_back({kPregapSector, 150});
    return disc;
}

TEST(SectorFieldWalk, ItemsBeginAtAStartOrRealTimeDataAndEndAtTheirMarks) {
    const Walked found = walk(firstTrack({
        {kItemStart, 1},
        {kData, 1},
        {kEndCode, 1},
        {kFiller, 147}, // a still
        {kData, 2},
        {kDataLast, 1},
        {kFiller, 147}, // a still without start tag
        {kItemStart, 1},
        {kData, 200},
        {kDataLast, 1},
        {kFiller, 98}, // two units
        {kData, 10},
        {kFiller, 140}, // its end mark lost
    }));
    EXPECT_TRUE(found.itemAreaEnded);
    EXPECT_EQ(spans(found.items),
              (Spans{{1, 225, 228}, {2, 375, 378}, {3, 525, 727}, {5, 825, 975}}));
    EXPECT_TRUE(found.tracks.empty());
}

TEST(SectorFieldWalk, ALostFirstSectorKeepsTheItemsNumbers) {
    const Walked found = walk(firstTrack({{kZeroed, 1},
                                          {kData, 2},
                                          {kDataLast, 1},
                                          {kFiller, 146},
                                          {kItemStart, 1},
                                          {kEndCode, 1},
                                          {kFiller, 148}}));
    EXPECT_EQ(spans(found.items), (Spans{{1, 226, 229}, {2, 375, 377}}));
}

TEST(SectorFieldWalk, AStartInsideAnItemBeginsTheNext) {
    const Walked found =
        walk(firstTrack({{kItemStart, 1}, {kData, 149}, {kItemStart, 1}, {kDataLast, 1}}));
    EXPECT_EQ(spans(found.items), (Spans{{1, 225, 375}, {2, 375, 377}}));
}

// A damaged copy may show several items in one unit: each takes a number of its own, and the
// items behind them are numbered on from there until their place gives a higher number.
TEST(SectorFieldWalk, ItemsInOneUnitTakeNumbersOfTheirOwn) {
    const Walked found = walk(firstTrack({{kItemStart, 1},
                                          {kEndCode, 1},
                                          {kFiller, 23},
                                          {kItemStart, 1},
                                          {kEndCode, 1},
                                          {kItemStart, 1},
                                          {kEndCode, 1},
                                          {kFiller, 121},
                                          {kItemStart, 1},
                                          {kEndCode, 1},
                                          {kFiller, 298},
                                          {kItemStart, 1},
                                          {kEndCode, 1},
                                          {kFiller, 148}}));
    EXPECT_EQ(spans(found.items),
              (Spans{{1, 225, 227}, {2, 250, 252}, {3, 252, 254}, {4, 375, 377}, {5, 675, 677}}));
}

// An SVCD fills its items' units with sectors like a pregap's, but fewer than 150 in a row.
TEST(SectorFieldWalk, FewerThan150PregapSectorsEndNoItemArea) {
    const Walked found = walk(firstTrack(
        {{kItemStart, 1}, {kEndCode, 1}, {kPregapSector, 148}, {kItemStart, 1}, {kEndCode, 1}}));
    EXPECT_EQ(spans(found.items), (Spans{{1, 225, 227}, {2, 375, 377}}));
}

TEST(SectorFieldWalk, TracksLieBetweenPregapsAndEndOfFileMarksEndNone) {
    std::vector<Stretch> disc = firstTrack({{kItemStart, 1}, {kEndCode, 1}, {kFiller, 148}});
    const std::vector<Stretch> track{
        {kFiller, 30}, {kItemStart, 1}, {kData, 20}, {kFiller, 44}, {kMarginLast, 1}};
    disc.insert(disc.end(), track.begin(), track.end()); // from 525
    disc.push_back({kPregapSector, 150});
    disc.insert(disc.end(), track.begin(), track.end()); // from 771
    const Walked found = walk(disc);
    EXPECT_EQ(spans(found.tracks), (Spans{{1, 525, 621}, {2, 771, 867}}));
}

// A track-at-once image stores no pregaps: the first track ends where the input has none.
TEST(SectorFieldWalk, AGapEndsTheFirstTrackAndEveryTrack) {
    const Walked found = walk({{kTable, 225},
                               {kItemStart, 1},
                               {kEndCode, 1},
                               {kFiller, 148},
                               {kPregapSector, 0},
                               {kFiller, 30},
                               {kItemStart, 1},
                               {kData, 5},
                               {kPregapSector, 0},
                               {kItemStart, 1},
                               {kData, 5}});
    EXPECT_TRUE(found.itemAreaEnded);
    EXPECT_EQ(spans(found.items), (Spans{{1, 225, 227}}));
    EXPECT_EQ(spans(found.tracks), (Spans{{1, 525, 561}, {2, 711, 717}}));
}

TEST(SectorFieldWalk, WithoutAPregapThereIsNoItemArea) {
    const Walked found = walk({{kTable, 225}, {kItemStart, 1}, {kEndCode, 1}, {kFiller, 148}});
    EXPECT_FALSE(found.itemAreaEnded);
}

} // namespace
} // namespace tarnwick
