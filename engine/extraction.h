// The scan: find every MPEG run in a disc image and copy its payloads into .mpg files.
#pragma once

#include "byte_source.h"
#include "extraction_host.h"
#include "scan_outcome.h"
#include "scan_target.h"

#include <vector>

namespace tarnwick {

struct ScanOptions {
    // Check every sector for damage and report damaged sectors written into a run.
    bool verifySectors = true;
};

// Scans the targets in turn as one scan: one "Finished" at the end, output names shared, so a
// name met twice is appended to. Returns when every target is done, the host asked to stop, or
// something failed; nothing is logged after a stop or a failure.
ScanOutcome extract(const std::vector<ScanTarget>& targets, ExtractionHost& host,
                    const ScanOptions& options = {});

// One whole image in one layout.
ScanOutcome extract(const SectorLayout& layout, const std::string& inputPath, ExtractionHost& host,
                    const ScanOptions& options = {});

// Bytes that are no file of their own, such as a disc in a drive.
ScanOutcome extract(const SectorLayout& layout, ByteSource& source, ExtractionHost& host,
                    const ScanOptions& options = {});

} // namespace tarnwick
