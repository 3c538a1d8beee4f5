// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// SVCD discs carry file number 1 in every track's subheader: their runs are numbered in disc
// order instead, a new track beginning behind a sector marked end-of-file.
#pragma once

#include "disc/sector_check.h"

namespace tarnwick {

class SvcdTrackNumbers {
  public:
    // Every sector read goes by here; only one that came off the disc intact can end a track.
    void note(const SectorLayout& layout, const Sector& sector) {
        if (!sector.damaged && (submode(layout, sector) & kSubmodeEndOfFile))
            endOfFileSeen_ = true;
    }
    // The number of an SVCD run that starts now: the next one when a track ended since the
    // last start, the same one when a stream restarts inside its track.
    unsigned startRun() {
        if (track_ == 0 || endOfFileSeen_)
            ++track_;
        endOfFileSeen_ = false;
        return track_;
    }

  private:
    unsigned track_ = 0;
    bool endOfFileSeen_ = false;
};

} // namespace tarnwick
