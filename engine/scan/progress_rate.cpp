// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The average since the start: a drive's slow spin-up and retries count, as they will again.
#include "scan/progress_rate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarnwick {

std::optional<ProgressRate> progressRate(std::int64_t startPosition, std::int64_t position,
                                         std::int64_t end, std::chrono::duration<double> elapsed) {
    // Bytes read since the scan started; zero or less gives none, which also keeps the speed below
    // from being zero in the division.
    const std::int64_t read = position - startPosition;
    if (elapsed < std::chrono::seconds(1) || read <= 0)
        return std::nullopt;
    const double bytesPerSecond = static_cast<double>(read) / elapsed.count();
    // A position past end counts as nothing left, so secondsLeft never goes negative. For example,
    // 30,000,000 bytes in 10 s give 3 MB/s, and 7,000,000 bytes left give ceil(2.33) = 3 s.
    const double left = static_cast<double>(std::max<std::int64_t>(0, end - position));
    return ProgressRate{.megabytesPerSecond = bytesPerSecond / 1e6,
                        .secondsLeft = static_cast<std::int64_t>(std::ceil(left / bytesPerSecond))};
}

std::string durationText(std::int64_t seconds) {
    char text[32];
    // 3725 seconds give 1:02:05 and 125 give 2:05; below an hour the minutes are not padded.
    if (seconds >= 3600)
        std::snprintf(
            text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
            static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    return text;
}

} // namespace tarnwick
