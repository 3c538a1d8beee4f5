// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Lists of known dumps in a build without an XML reader (Windows, where there is no libxml2):
// a dat is refused before any scan.
#include "report/known_dumps.h"

namespace tarnwick {

KnownDumps KnownDumps::read(const std::string& path) {
    throw DatError(path, 0, "Reading a list of known dumps is not supported in this build");
}

} // namespace tarnwick
