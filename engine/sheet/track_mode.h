// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What a cue sheet's or TOC file's track mode word says about the sectors in the data file.
#pragma once

#include "disc/sector_layout.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnwick {

struct TrackMode {
    std::int64_t sectorSize;         // bytes one sector takes in the data file
    const SectorLayout* layout;      // how to scan it; null: the track holds no stream
    bool payloadWithoutHead = false; // Mode 2 Form 2 user data alone: no subheader to read
};

// CDRWIN words such as MODE2/2352 or AUDIO, in any case; nullopt for a word that names none.
std::optional<TrackMode> cueTrackMode(std::string_view word);

// cdrdao words such as MODE2_RAW or MODE1, in any case; nullopt for a word that names none.
std::optional<TrackMode> tocTrackMode(std::string_view word);

// cdrdao's RW or RW_RAW after the mode: 96 bytes of sub-channel data follow every sector.
bool isTocSubchannelMode(std::string_view word);
inline constexpr std::int64_t kSubchannelSize = 96;

} // namespace tarnwick
