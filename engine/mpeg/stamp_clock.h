// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The time stamps of one elementary stream as its packet headers carry them, counted on past
// the 33-bit turn of the clock from the first one on.
#pragma once

#include <cstdint>
#include <optional>

namespace tarnwick {

struct Stamp {
    std::int64_t presentation = 0; // the PTS, in ticks
    std::int64_t decode = 0;       // the DTS, or the PTS when the packet carries none
    std::int64_t at = 0;           // input offset of the sector its packet's header began in
};

class StampClock {
  public:
    // The packet's stamps, unwrapped; the clock's span grows to take them in.
    Stamp add(std::int64_t pts, std::optional<std::int64_t> dts, std::int64_t at);

    bool empty() const { return !first_; }
    std::int64_t earliest() const { return earliest_; } // presentation
    std::int64_t latest() const { return latest_; }

  private:
    std::int64_t unwrapped(std::int64_t stamp) const;

    std::optional<std::int64_t> first_;
    std::int64_t earliest_ = 0;
    std::int64_t latest_ = 0;
};

} // namespace tarnwick
