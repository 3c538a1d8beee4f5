// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Splits a program's output into its lines, for tests that read a scan's log.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace tarnwick::testing {

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

} // namespace tarnwick::testing
