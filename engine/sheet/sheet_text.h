// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Words and numbers as cue sheets and TOC files write them.
#pragma once

#include "base/ascii_case.h" // keywords compare with sameWord
#include "disc/cd_address.h" // kSectorsPerSecond

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnwick {

// A plain decimal count, as TOC files give byte offsets and lengths. nullopt for anything else
// and for counts no disc comes near, so sums of them never overflow.
std::optional<std::int64_t> parseCount(std::string_view text);

// "MM:SS:FF" (seconds below 60, frames below 75) as a number of sectors; nullopt otherwise.
std::optional<std::int64_t> parseMsf(std::string_view text);

} // namespace tarnwick
