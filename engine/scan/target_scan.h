// The scan: find every MPEG run in a disc image and copy its payloads into .mpg files.
#pragma once

#include "scan/scan_host.h"
#include "scan/scan_outcome.h"
#include "source/byte_source.h"
#include "source/scan_target.h"

#include <exception>
#include <functional>
#include <vector>

namespace tarnwick {

struct ScanOptions {
    // Check every sector for damage and report damaged sectors written into a run.
    bool verifySectors = true;
};

// The lines a finished scan logs before "Finished".
struct ScanClosing {
    // What follows "No MPEG data found: " when the scan found no run.
    std::function<std::string()> whyNothingFound;
    // A last line about the input, when set (a drive's recovered and damaged sectors).
    std::function<std::string()> summary;
};

// Scans the targets in turn as one scan: one "Finished" at the end, output names shared, so a
// name met twice is appended to. Returns when every target is done, the host asked to stop, or
// something failed; nothing is logged after a stop or a failure.
ScanOutcome extract(const std::vector<ScanTarget>& targets, ScanHost& host,
                    const ScanOptions& options, const ScanClosing& closing);

// One whole image in one layout; a short look at it tells why nothing was found.
ScanOutcome extract(const SectorLayout& layout, const std::string& inputPath, ScanHost& host,
                    const ScanOptions& options = {});

// Bytes that are no file of their own, such as a disc in a drive.
ScanOutcome extract(const SectorLayout& layout, ByteSource& source, ScanHost& host,
                    const ScanOptions& options, const ScanClosing& closing);

// A scan that failed before it began: the input could not be opened or understood.
ScanOutcome failedScan(const std::exception_ptr& thrown, const std::string& input);

} // namespace tarnwick
