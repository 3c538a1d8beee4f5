// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Why a scan found no MPEG run: what a short look at the input tells the user to do instead.
#pragma once

#include "disc/sector_layout.h"

#include <string>

namespace tarnwick {

// How the scan came to the input: named by the user, or as a data file of a sheet (which then
// need not be suggested).
enum class InputReached { directly, throughSheet };

// The text that follows "No MPEG data found: " in the log, for an input scanned in the chosen
// layout. Reads at most a few hundred KB from the start of the file and a little from its
// middle; never throws: a file that cannot be read gets a reason too.
std::string whyNothingFound(const std::string& path, const SectorLayout& chosen,
                            InputReached reached = InputReached::directly);

} // namespace tarnwick
