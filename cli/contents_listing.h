// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// --list: an input's contents as lines of text, one for the disc and one row per file.
#pragma once

#include "scan/disc_contents.h"

#include <string>
#include <vector>

namespace tarnwick {

// The disc's line, then a row per file: its name as the scan would write it, kind, play time,
// picture size, size in bytes, first LSN and sectors, and chapter count; a track's chapters
// follow it, indented.
std::vector<std::string> contentsLines(const DiscContents& contents);

} // namespace tarnwick
