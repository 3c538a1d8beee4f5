// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a sector came off the disc as it was written: sync, Form 2 subheader, EDC.
#pragma once

#include "disc/sector_layout.h"

#include <array>

namespace tarnwick {

// Submode bits of a Mode 2 subheader.
inline constexpr std::uint8_t kSubmodeEndOfFile = 0x80;
inline constexpr std::uint8_t kSubmodeRealTime = 0x40;
inline constexpr std::uint8_t kSubmodeForm2 = 0x20;
inline constexpr std::size_t kSubmodeInSubheader = 2;

// Damaged: in the raw layout the sync pattern is missing; in either, the submode lacks the
// Form 2 bit, the two subheader copies differ, or the EDC is neither 0 ("not computed", allowed
// on Form 2) nor the code of the subheader and user data.
bool isDamaged(const SectorLayout& layout, const Sector& sector);

// A sector's subheader holds its four bytes twice; a sound sector's copies agree.
bool subheaderCopiesAgree(std::span<const std::uint8_t> subheader);

// Whether a 2336-byte Mode 2 sector as a drive hands it out (subheader, user data, EDC) is
// intact, in either form: a Video CD's first track holds Form 1 sectors (2048 user bytes, the
// EDC behind them always computed).
bool isIntactMode2Sector(std::span<const std::uint8_t> sector);

// Whether a Form 1 sector, such as a table or filesystem sector of a Video CD's first track,
// is intact: marked Form 1 in both subheader copies, its EDC that of the subheader and the
// 2048 user-data bytes.
bool isIntactForm1Sector(const SectorLayout& layout, const Sector& sector);

// The subheader's submode byte.
std::uint8_t submode(const SectorLayout& layout, const Sector& sector);

// The user data of an empty sector: what pregaps, rear margins and a zero-padded tail hold.
inline constexpr std::array<std::uint8_t, kPayloadSize> kEmptyPayload{};

// True when every byte of the user data is zero: no MPEG pack begins so. One memcmp, since
// empty sectors come in stretches of hundreds and each is looked at to its last byte.
bool hasEmptyPayload(const Sector& sector);

// A segment play item's first sector: an MPEG stream's start, or real-time Form 2 data.
bool beginsItem(const SectorLayout& layout, const Sector& sector);

} // namespace tarnwick
