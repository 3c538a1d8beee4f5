// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Sheets that other disc programs save beside their images, and the image the user meant.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tarnwick {

// When the input is a sheet (a CloneCD .ccd, an Alcohol 120% .mds, a cue sheet or a cdrdao
// TOC file), what to open instead: its image by name when it lies beside the sheet (names
// compared without regard to case), else the kind of file to look for. head is the start of
// the file. Nothing when the input is no sheet.
std::optional<std::string> sheetAdvice(const std::string& path, std::span<const std::uint8_t> head);

} // namespace tarnwick
