// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// How fast a scan reads and how long it has left: what both hosts show beside the bar.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick {

struct ProgressRate {
    double megabytesPerSecond = 0; // of the input read, 10^6 bytes a second
    std::int64_t secondsLeft = 0;  // at that speed, rounded up
};

// The speed since the scan started at startPosition, and the time left to end; none until a
// second has passed and something was read, when a speed still says nothing.
std::optional<ProgressRate> progressRate(std::int64_t startPosition, std::int64_t position,
                                         std::int64_t end, std::chrono::duration<double> elapsed);

// M:SS, or H:MM:SS from an hour on.
std::string durationText(std::int64_t seconds);

} // namespace tarnwick
