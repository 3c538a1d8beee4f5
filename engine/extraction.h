// The scan: find every MPEG run in a disc image and copy its payloads into .mpg files.
#pragma once

#include "extraction_host.h"
#include "sector_layout.h"

namespace tarnwick {

// Runs one whole scan of host.inputPath() in the given layout. Returns when the input is
// exhausted, the host asked to stop, or a file operation failed (reported through the host).
void extract(const SectorLayout& layout, ExtractionHost& host);

} // namespace tarnwick
