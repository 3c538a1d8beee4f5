// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A Nero image (.nrg): a table at the end of the file says where each track's sectors lie. A
// track-at-once image stores no pregaps, so its LSNs do not follow from the byte offsets alone.
#pragma once

#include "source/byte_source.h"
#include "source/scan_target.h"

#include <vector>

namespace tarnwick {

// The tracks of 2352- or 2336-byte sectors, each with the LSN of its first sector stored;
// empty when the source ends in no Nero footer or its table does not hold together. Throws
// FileError when a read fails.
std::vector<ScanTarget> neroTracks(ByteSource& image);

} // namespace tarnwick
