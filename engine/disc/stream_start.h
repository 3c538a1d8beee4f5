// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// How the first sector of an MPEG run is recognised: the VCD tag, or an SVCD pack start.
#pragma once

#include "disc/sector_layout.h"

namespace tarnwick {

enum class StreamStart { none, vcd, svcd };

// vcd: StartTag at its fixed place (a sector that shows both is a VCD start). svcd: the user
// data begins with an MPEG-2 pack header, a system header right behind it and a padding packet
// right behind that, as SVCD authoring puts in a track's first sector.
StreamStart streamStartOf(const Sector& sector);

bool hasMpeg2PackStart(std::span<const std::uint8_t> payload);

} // namespace tarnwick
