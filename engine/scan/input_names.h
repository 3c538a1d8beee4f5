// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the files a scan reads: disc images, .DAT files and sheets, by their extension.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarnwick {

// Without their ".": raw images (.img also for cdrdao's and CloneCD's data files), Nero and
// DiscJuggler images, a disc's .DAT files, cue sheets and TOC files.
inline constexpr std::array<std::string_view, 7> kInputExtensions{"bin", "nrg", "cdi", "img",
                                                                  "dat", "cue", "toc"};

// The path's extension is one of kInputExtensions, in any letter case: it names an input,
// never where outputs go.
bool namesScanInput(const std::string& path);

} // namespace tarnwick
