// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Which of a disc's tracks or items a scan writes: all, none, or numbers and ranges (1,3-5).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwick {

struct RunSelection {
    std::string text = "all"; // as the user gave it, for the report
    // Inclusive ranges of numbers; none: every number.
    std::optional<std::vector<std::pair<unsigned, unsigned>>> ranges = {};

    bool all() const { return !ranges.has_value(); }
    bool has(unsigned number) const;
};

// "all", "none", or numbers and ranges from 1 up, separated by commas; none when the text is
// no such list.
std::optional<RunSelection> parseRunSelection(std::string_view text);

// The numbers chosen that are not among those there are, ascending.
std::vector<unsigned> numbersNotIn(const RunSelection& selection,
                                   const std::vector<unsigned>& there);

// Numbers as a list with ranges: 1-3,7.
std::string numberListText(std::vector<unsigned> numbers);

} // namespace tarnwick
