// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A stream's stamps lie within seconds or hours of each other, never half the 26.5-hour turn:
// each is taken as the value nearest the first.
#include "mpeg/stamp_clock.h"

#include "mpeg/mpeg_headers.h"

#include <algorithm>

namespace tarnwick {

std::int64_t StampClock::unwrapped(std::int64_t stamp) const {
    constexpr std::int64_t kHalfTurn = kTimeStampModulus / 2;
    std::int64_t since = (stamp - *first_) % kTimeStampModulus;
    if (since < 0)
        since += kTimeStampModulus;
    if (since >= kHalfTurn)
        since -= kTimeStampModulus;
    return *first_ + since;
}

Stamp StampClock::add(std::int64_t pts, std::optional<std::int64_t> dts, std::int64_t at) {
    if (!first_) {
        first_ = pts;
        earliest_ = latest_ = pts;
    }
    const Stamp stamp{
        .presentation = unwrapped(pts), .decode = unwrapped(dts.value_or(pts)), .at = at};
    earliest_ = std::min(earliest_, stamp.presentation);
    latest_ = std::max(latest_, stamp.presentation);
    return stamp;
}

} // namespace tarnwick
