// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The sector layout an image is read in when the user leaves the choice to the image.
#pragma once

#include "disc/sector_layout.h"

#include <string>

namespace tarnwick {

// 2352 when a few sectors show sync patterns every 2352 bytes (from byte 0, or behind a .DAT
// file's RIFF header), 2336 when they show subheaders written twice every 2336 bytes, and
// 2352 when neither decides. A drive gives 2336: its sectors are read without sync and header.
// Throws FileError when the file cannot be opened or read.
const SectorLayout& detectLayout(const std::string& path);

} // namespace tarnwick
