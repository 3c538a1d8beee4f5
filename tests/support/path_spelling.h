// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Paths compared as the same names whichever separator joined them: on Windows the engine joins
// a sheet's folder and a data file's name with "\", where a test writes "/".
#pragma once

#include <algorithm>
#include <string>

namespace tarnwick::testing {

// On Windows, every "\" as "/"; elsewhere the path as it is.
inline std::string slashed(std::string path) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    return path;
}

} // namespace tarnwick::testing
