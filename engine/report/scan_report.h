// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The preservation report of one scan: what was read and how, every file written with its size
// and SHA-256, every run and damaged sector in it, how the scan ended, and its log. One JSON
// document, the same from both hosts; its schema ships as tarnwick-report.schema.json.
#pragma once

#include "report/known_dumps.h"
#include "scan/scan_input.h"
#include "scan/scan_outcome.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// What the host knows of a scan beyond its outcome.
struct ScanRecord {
    std::string program; // "tarnwick-cli" or "tarnwick"
    ScanRequest request; // as given, with digestOutputs set
    std::chrono::system_clock::time_point started{};
    std::chrono::system_clock::time_point ended{};
    std::optional<int> exitStatus{};      // the command line's; the window has none
    std::optional<DumpCheck> knownDump{}; // the inputs against a list of known dumps, when given
};

// Pretty-printed UTF-8, keys always in the same order, ending in a newline.
std::string reportDocument(const ScanRecord& record, const ScanOutcome& outcome);

// Every file the report must never replace: the input, the files scanned and the outputs.
std::vector<std::string> filesOfScan(const ScanRecord& record, const ScanOutcome& outcome);

// Writes the report to path atomically, never over a file of the scan: what the window's
// "Save report..." and tarnwick-cli --report do. Throws FileError naming path.
void saveScanReport(const std::string& path, const ScanRecord& record, const ScanOutcome& outcome);

} // namespace tarnwick
