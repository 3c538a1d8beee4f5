// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Lists of tracks and items as the user types them, and the numbers a disc lacks.
#include "scan/run_selection.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(RunSelection, ReadsAllNoneNumbersAndRanges) {
    const struct {
        const char* text;
        std::vector<unsigned> chosen;
        std::vector<unsigned> left;
    } cases[] = {
        {.text = "all", .chosen = {1, 2, 99}, .left = {}},
        {.text = "none", .chosen = {}, .left = {1, 2}},
        {.text = "3", .chosen = {3}, .left = {2, 4}},
        {.text = "1,3-5", .chosen = {1, 3, 4, 5}, .left = {2, 6}},
        {.text = "7-7,2", .chosen = {2, 7}, .left = {1, 3, 6, 8}},
    };
    for (const auto& c : cases) {
        const std::optional<RunSelection> selection = parseRunSelection(c.text);
        ASSERT_TRUE(selection) << c.text;
        EXPECT_EQ(selection->text, c.text);
        for (const unsigned number : c.chosen)
            EXPECT_TRUE(selection->has(number)) << c.text << " " << number;
        for (const unsigned number : c.left)
            EXPECT_FALSE(selection->has(number)) << c.text << " " << number;
    }
}

TEST(RunSelection, RefusesWhatIsNoList) {
    for (const char* text :
         {"", "0", "1,", ",1", "3-1", "1-", "-2", "a", "1 2", "1,,2", "ALL", "99999999999"})
        EXPECT_FALSE(parseRunSelection(text)) << '"' << text << '"';
}

TEST(RunSelection, NamesTheNumbersADiscLacks) {
    const std::vector<unsigned> there{1, 2, 3, 5};
    EXPECT_EQ(numbersNotIn(*parseRunSelection("all"), there), std::vector<unsigned>{});
    EXPECT_EQ(numbersNotIn(*parseRunSelection("none"), there), std::vector<unsigned>{});
    EXPECT_EQ(numbersNotIn(*parseRunSelection("2,4,6-7"), there), (std::vector<unsigned>{4, 6, 7}));
    EXPECT_EQ(numberListText({5, 1, 2, 3, 9, 10}), "1-3,5,9-10");
    EXPECT_EQ(numberListText({}), "");
    // A range far past the disc is told by its first numbers, not counted through.
    EXPECT_LE(numbersNotIn(*parseRunSelection("1-4000000000"), there).size(), 102u);
}

} // namespace
} // namespace tarnwick
