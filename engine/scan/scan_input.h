// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What the user hands in, made into a scan: an image or .DAT file, a cue sheet or TOC file, or
// a disc in a CD drive. The front door of the engine for both hosts.
#pragma once

#include "disc/sector_layout.h"
#include "scan/scan_host.h"
#include "scan/scan_outcome.h"
#include "scan/scan_settings.h"
#include "source/byte_source.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

struct ScanRequest {
    std::string input;
    // Read as a CD drive, also when the path is no block device (the drive then says what is
    // wrong); a block device is read as a drive anyway.
    bool drive = false;
    ScanSettings settings{};
};

// The layout the settings choose for images; none when each image's own is to be found.
const SectorLayout* layoutChosen(SectorSize size);

// What the input is read as, as scanInput decides it.
InputKind inputKindOf(const ScanRequest& request);

// Scans one input as a whole, from its "Processing" line to "Finished". Every failure, also one
// before the scan began (an input that cannot be opened or read as a sheet), is a failed
// outcome naming its file.
ScanOutcome scanInput(const ScanRequest& request, ScanHost& host);

// Scans bytes that are already open, such as a disc in a drive, in one layout, as scanInput
// scans an image.
ScanOutcome scanSource(ByteSource& source, const SectorLayout& layout, ScanHost& host,
                       const ScanSettings& settings = {});

// The CD drives there are to read, for the hosts' choices; the default one first.
std::vector<std::string> cdDrives();
std::optional<std::string> defaultCdDrive();
// A block device: read as a drive rather than as an image file.
bool isCdDrivePath(const std::string& path);
// Whether this build reads drives at all.
bool readsCdDrivesHere();

} // namespace tarnwick
