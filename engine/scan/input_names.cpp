// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Input names by extension.
#include "scan/input_names.h"

#include "base/file_extension.h"

#include <algorithm>

namespace tarnwick {

bool namesScanInput(const std::string& path) {
    return std::any_of(kInputExtensions.begin(), kInputExtensions.end(),
                       [&](std::string_view extension) { return hasExtension(path, extension); });
}

} // namespace tarnwick
