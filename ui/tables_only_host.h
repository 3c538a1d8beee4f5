// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The host of a look at an input's contents before Start: a disc's tables are read, but an
// input without them would have to be read through, which waits for Start instead.
#pragma once

#include "scan/scan_host.h"

class TablesOnlyHost : public tarnwick::ScanHost {
  public:
    void appendLog(const std::string& /*line*/) override {}
    void setProgressMaximum(std::int64_t /*maximum*/) override {}
    // A look that reaches the sectors themselves stops at once.
    tarnwick::RunState checkIn(const tarnwick::ScanProgress& /*progress*/) override {
        return tarnwick::rsStop;
    }
    tarnwick::RunState waitWhilePaused() override { return tarnwick::rsStop; }
    tarnwick::ReplaceAnswer mayReplace(const std::string& /*path*/) override {
        return tarnwick::ReplaceAnswer::cancel;
    }
};
