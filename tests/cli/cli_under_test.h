// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The program the end-to-end tests run, the folders of discs authored for them, and a scan that
// must finish quietly.
#pragma once

#include "child_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick::testing {

inline const std::string kCli = TARNWICK_CLI;
inline const std::string kDiscs = TARNWICK_DISCS;
inline const std::string kMenuDiscs = TARNWICK_MENU_DISCS;

// Runs the program as `OPTIONS... INPUT OUTPUT_BASE` and expects what a finished scan gives when
// stderr is no terminal: exit status 0 and nothing on stderr (no progress bar, no message).
inline Finished scanQuietly(std::vector<std::string> options, const std::string& input,
                            const std::string& outputBase) {
    options.push_back(input);
    options.push_back(outputBase);
    Finished run = runToEnd(kCli, options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "a finished scan writes nothing to stderr that is no terminal";
    return run;
}

} // namespace tarnwick::testing
