// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The CD-ROM error-detection code: a CRC-32 over a sector's subheader and user data.
#pragma once

#include <cstdint>
#include <span>

namespace tarnwick {

// Polynomial 0x8001801B taken least significant bit first, initial value 0, no final
// inversion. Feed the parts of a sector one after another: cdEdc(b, cdEdc(a)) is the code of a
// followed by b.
std::uint32_t cdEdc(std::span<const std::uint8_t> bytes, std::uint32_t edc = 0);

// The same code one byte at a time, the plain definition the fast one is checked against.
std::uint32_t cdEdcBytewise(std::span<const std::uint8_t> bytes, std::uint32_t edc = 0);

} // namespace tarnwick
