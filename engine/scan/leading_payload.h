// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The first bytes of the stream a scan would write for a listed file, read from its input
// without writing anything: where its first picture is.
#pragma once

#include "scan/disc_contents.h"

#include <cstdint>
#include <vector>

namespace tarnwick {

// The payloads of the file's first sectors, at most maxSectors of them, as the scan would
// copy them; fewer where the input ends, none where it cannot be opened.
std::vector<std::uint8_t> leadingPayload(const ContentsFile& file, std::int64_t maxSectors);

} // namespace tarnwick
