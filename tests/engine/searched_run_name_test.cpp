// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A run the search finds on a disc whose runs were planned never takes a planned run's name.
#include "scan/searched_run_name.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Items 1 and 2, track 1 at 1158 (its pregap from 1008), the directory's AVSEQ02 at 1500.
DiscPlan plan(const std::vector<SetAsideTable>& setAside = {}) {
    DiscPlan disc;
    disc.runs = {{RunKind::item, 1, 225, 375, {}},
                 {RunKind::item, 2, 375, 525, {}},
                 {RunKind::track, 1, 1158, 1400, {}}};
    disc.disc = DiscSummary{};
    disc.disc->tables.trackFiles = {{"AVSEQ01.MPG", 1158, 242}, {"AVSEQ02.MPG", 1500, 300}};
    disc.disc->setAside = setAside;
    return disc;
}

struct NameCase {
    const char* what;
    std::optional<std::int64_t> lsn;
    unsigned found;
    RunName expected;
};

TEST(SearchedRunName, NeverAPlannedOne) {
    const SetAsideTable directoryAside{DiscTable::directory, RunKind::track, DiscTable::entries,
                                       DiscTable::entries};
    const std::vector<std::pair<NameCase, std::vector<SetAsideTable>>> cases{
        // In the item area, in front of track 1's pregap: an item numbered by its unit.
        {{"item in a free unit", 825, 1, {RunKind::item, 5}}, {}},
        {{"item in a planned item's unit", 400, 1, {RunKind::item, 3}}, {}},
        // Behind it: the directory's file, AVSEQ02 is 2.
        {{"track in AVSEQ02", 1600, 1, {RunKind::track, 2}}, {}},
        // No file holds it: its own number, or after the highest planned track.
        {{"track of a free number", 2000, 3, {RunKind::track, 3}}, {}},
        {{"track of a planned number", 2000, 1, {RunKind::track, 2}}, {}},
        // A directory set aside names nothing.
        {{"directory set aside", 1600, 1, {RunKind::track, 2}}, {directoryAside}},
        {{"directory set aside, free number", 1600, 4, {RunKind::track, 4}}, {directoryAside}},
        // Where the input tells no LSN, the search's own number.
        {{"no LSN", std::nullopt, 1, {RunKind::track, 1}}, {}},
    };
    for (const auto& [c, setAside] : cases) {
        SCOPED_TRACE(c.what);
        const RunName name = searchedRunName(plan(setAside), c.lsn, c.found);
        EXPECT_EQ(name.kind, c.expected.kind);
        EXPECT_EQ(name.number, c.expected.number);
    }
}

TEST(SearchedRunName, AsFoundWithoutAPlan) {
    EXPECT_EQ(searchedRunName(DiscPlan{}, 825, 1), (RunName{RunKind::track, 1}));
}

} // namespace
} // namespace tarnwick
