// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What lives as long as the whole scan of one input, across the data files of a sheet.
#pragma once

#include "scan/output_files.h"
#include "scan/scan_host.h"
#include "scan/scan_outcome.h"
#include "scan/scan_settings.h"
#include "scan/svcd_track_numbers.h"

#include <optional>
#include <string>

namespace tarnwick {

// Output names are shared across the data files, so a name met twice is appended to.
struct ScanSession {
    ScanHost& host;
    const ScanSettings& settings;
    ScanOutcome& outcome;
    LayoutChoice layoutChoice; // how the layouts handed to scanTarget were chosen
    bool singleOutput = false; // every run goes to BASE.mpg, as for a .DAT input
    OutputFiles outputsWritten{settings.digestOutputs, settings.md5Outputs,
                               !settings.countOutputsOnly};
    SvcdTrackNumbers svcdTracks{};
    std::optional<std::string> keptFile{}; // an existing file the host would not let be replaced

    // Shown by the host and kept in the outcome, in the order logged.
    void log(const std::string& line) {
        host.appendLog(line);
        outcome.log.push_back(line);
    }
};

} // namespace tarnwick
