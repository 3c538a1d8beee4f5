// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The count and MM:SS:FF forms of sheet numbers.
#include "sheet/sheet_text.h"

#include <algorithm>
#include <charconv>

namespace tarnwick {

namespace {
// A terabyte: far beyond any disc image, small enough that sums of offsets stay exact.
constexpr std::int64_t kLargestCount = std::int64_t{1} << 40;
// Minutes in a time: a disc holds 80 or so; 9999 keeps sector counts far from overflow.
constexpr std::int64_t kLargestMinutes = 9999;

std::optional<std::int64_t> partBelow(std::string_view text, std::int64_t limit) {
    const std::optional<std::int64_t> value = parseCount(text);
    if (!value || *value >= limit)
        return std::nullopt;
    return value;
}
} // namespace

std::optional<std::int64_t> parseCount(std::string_view text) {
    const bool allDigits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (!allDigits)
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value > kLargestCount)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> parseMsf(std::string_view text) {
    const std::size_t firstColon = text.find(':');
    if (firstColon == std::string_view::npos)
        return std::nullopt;
    const std::size_t secondColon = text.find(':', firstColon + 1);
    if (secondColon == std::string_view::npos)
        return std::nullopt;
    const auto minutes = partBelow(text.substr(0, firstColon), kLargestMinutes + 1);
    const auto seconds = partBelow(text.substr(firstColon + 1, secondColon - firstColon - 1), 60);
    const auto frames = partBelow(text.substr(secondColon + 1), kSectorsPerSecond);
    if (!minutes || !seconds || !frames)
        return std::nullopt;
    return (*minutes * 60 + *seconds) * kSectorsPerSecond + *frames;
}

} // namespace tarnwick
