// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The line a batch ends with for each of its inputs, on the error stream: what its scan wrote.
#pragma once

#include "scan/disc_contents.h"

#include "scan/scan_outcome.h"

#include <cstdint>
#include <string>

namespace tarnwick {

// "tarnwick-cli: disc.bin: 2 files, 4.1 MB, 0 damaged sectors"
std::string batchSummaryLine(const std::string& input, const ScanOutcome& outcome);

// "tarnwick-cli: disc.bin: 6 files listed, 1.2 MB, none written": what a --list found.
std::string listingSummaryLine(const std::string& input, const DiscContents& contents);

// Bytes in decimal units, as file managers show them: "980 bytes", "4.1 MB".
std::string sizeText(std::int64_t bytes);

} // namespace tarnwick
