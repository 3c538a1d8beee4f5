// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What lies on the disc between two stretches a sheet names, outside its data files: what
// places each stretch's sectors on the disc, by LSN.
#pragma once

#include <cstdint>

namespace tarnwick {

struct SheetGap {
    // Sectors the burner makes up and no file holds: a cue sheet's PREGAP and POSTGAP, a TOC
    // file's PREGAP, ZERO and SILENCE.
    std::int64_t unstoredSectors = 0;
    // A track the scan leaves out (audio, Mode 1) lies in between: where the stretch behind it
    // lies on the disc cannot be told.
    bool trackLeftOut = false;
};

} // namespace tarnwick
