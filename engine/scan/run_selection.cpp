// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A list is checked whole: one bad word makes it no list at all.
#include "scan/run_selection.h"

#include <algorithm>
#include <charconv>

namespace tarnwick {

namespace {
// The whole text must be a decimal number that fits an unsigned: empty text, trailing characters,
// overflow and zero all give none, as numbers count from 1.
std::optional<unsigned> numberIn(std::string_view text) {
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number == 0)
        return std::nullopt;
    return number;
}

// "3-5" gives (3,5) and "7" gives (7,7); "5-3", "3-" and "3-4-5" give none, the last because the
// text after the first dash is not a number.
std::optional<std::pair<unsigned, unsigned>> rangeIn(std::string_view word) {
    const std::size_t dash = word.find('-');
    const auto first = numberIn(word.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : numberIn(word.substr(dash + 1));
    if (!first || !last || *last < *first)
        return std::nullopt;
    return std::pair{*first, *last};
}
} // namespace

bool RunSelection::has(unsigned number) const {
    return !ranges || std::ranges::any_of(*ranges, [number](const auto& range) {
        return number >= range.first && number <= range.second;
    });
}

std::optional<RunSelection> parseRunSelection(std::string_view text) {
    if (text == "all")
        return RunSelection{.text = std::string(text)};
    std::vector<std::pair<unsigned, unsigned>> ranges;
    // "none" skips the loop and leaves an empty list, which chooses nothing. Running up to and
    // including the text's end makes empty text, a trailing comma or "1,,2" yield an empty word,
    // which fails the whole list.
    for (std::size_t from = 0; text != "none" && from <= text.size();) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const auto range = rangeIn(text.substr(from, comma - from));
        if (!range)
            return std::nullopt;
        ranges.push_back(*range);
        from = comma + 1;
    }
    return RunSelection{.text = std::string(text), .ranges = std::move(ranges)};
}

std::vector<unsigned> numbersNotIn(const RunSelection& selection,
                                   const std::vector<unsigned>& there) {
    std::vector<unsigned> missing;
    // With no ranges (all), no number is reported as missing.
    if (!selection.ranges)
        return missing;
    for (const auto& [first, last] : *selection.ranges)
        for (unsigned number = first; number <= last && number != 0; ++number) {
            if (std::ranges::find(there, number) == there.end() &&
                std::ranges::find(missing, number) == missing.end())
                missing.push_back(number);
            // The break ends only this range; once more than 100 are missing, each later range
            // still adds at most one number.
            if (missing.size() > 100 || number == last)
                break; // a range far past the disc's numbers is told by its first ones
        }
    std::ranges::sort(missing);
    return missing;
}

std::string numberListText(std::vector<unsigned> numbers) {
    std::ranges::sort(numbers);
    std::string text;
    // After sorting, each stretch of consecutive numbers from i to j becomes one item, so 7,1,2,3
    // gives 1-3,7.
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        text += (text.empty() ? "" : ",") + std::to_string(numbers[i]);
        if (j > i)
            text += "-" + std::to_string(numbers[j]);
        i = j + 1;
    }
    return text;
}

} // namespace tarnwick
