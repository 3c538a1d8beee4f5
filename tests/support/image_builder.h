// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Builds small synthetic disc images sector by sector, and reads files back.
#pragma once

#include "disc/sector_layout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::testing {

using Bytes = std::vector<std::uint8_t>;

inline constexpr auto kRawSectorSize = static_cast<std::int64_t>(kLayout2352.sectorSize);

enum class Edc { computed, notComputed, wrong };

struct SectorShape {
    bool start = false; // carries StartTag
    bool end = false;   // carries EndTag
    std::uint8_t track = 1;
    bool svcdStart = false;    // user data begins as an SVCD track's first sector
    bool endOfFile = false;    // submode marks the last sector of a track's file
    bool emptyPayload = false; // user data all zero
    bool zeroed = false;       // the whole sector zero, as a drive leaves one it could not read
    Edc edc = Edc::computed;
    // The subheader's submode instead of Form 2 (and end-of-file), as a disc's own sectors
    // carry it: real-time, video, a Form 1 data sector.
    std::optional<std::uint8_t> submode = std::nullopt;
    // Not empty: a Form 1 sector of these user-data bytes (up to 2048, the rest zero), marked
    // as data, its EDC over subheader and user data: a table or filesystem sector.
    std::vector<std::uint8_t> form1Data = {};
    Bytes payload = {}; // the user data, when not empty: up to 2324 bytes from its start
};

// Sound Mode 2 Form 2 sectors (sync, address, both subheader copies, EDC) where every sector
// gets a payload of its own (derived from its index), so an output shows which sectors it
// holds. tailBytes adds a partial sector at the end.
Bytes buildImage(const SectorLayout& layout, const std::vector<SectorShape>& sectors,
                 std::size_t tailBytes = 0);

// The first bytes of an SVCD track's first sector: pack header, a system header with
// systemHeaderLength bytes behind its length field, then the padding packet's start code.
Bytes svcdStartBytes(std::size_t systemHeaderLength = 12, std::uint8_t stuffing = 0);

// A .DAT file: the 44-byte RIFF/CDXA header in front of raw 2352-byte sectors.
Bytes withRiffHeader(const Bytes& sectors);

// The payloads of the given sectors of an image built with sector 0 at imageOffset, joined.
Bytes payloadsOf(const SectorLayout& layout, const Bytes& image, const std::vector<int>& indices,
                 std::size_t imageOffset = 0);

void writeFile(const std::string& path, const Bytes& bytes);
Bytes readFile(const std::string& path);

} // namespace tarnwick::testing
