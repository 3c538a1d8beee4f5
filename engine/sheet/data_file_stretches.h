// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The stretches a sheet names, gathered so that each byte of a data file is scanned once,
// whichever way the sheet names the file and however its stretches overlap.
#pragma once

#include "base/file_identity.h"
#include "source/scan_target.h"

#include <vector>

namespace tarnwick {

class DataFileStretches {
  public:
    // Adds a stretch of the data file known by identity, in the sheet's order:
    //  - one that continues the last stretch (the same file and layout, beginning where it
    //    ends, and following it on the disc when their LSNs are known) joins it: neighbouring
    //    tracks become one target;
    //  - one that overlaps stretches of the same file in the same layout becomes one with them,
    //    in the place of the first;
    //  - bytes already in a stretch of the same file in another layout are left out of it.
    void add(ScanTarget stretch, FileIdentity file);

    // The targets to scan, in the sheet's order.
    std::vector<ScanTarget> targets() const;

  private:
    struct Stretch {
        ScanTarget target;
        FileIdentity file;
    };

    void addWhole(ScanTarget piece, FileIdentity file);

    std::vector<Stretch> stretches_;
};

} // namespace tarnwick
