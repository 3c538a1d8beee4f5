// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The folder a scan's output files go to, checked before the scan reads anything.
#pragma once

#include "base/file_error.h"

#include <optional>
#include <string>

namespace tarnwick {

// Why files cannot be created next to outputBase (the folder is missing, no folder, or not
// writable), naming the folder; nothing when they can.
std::optional<FileError> outputFolderProblem(const std::string& outputBase);

// The base an output typed by the user means, an existing folder counting as a folder (see
// outputBaseFor); defaultBase is the input's own default base.
std::string resolvedOutputBase(const std::string& output, const std::string& defaultBase);

} // namespace tarnwick
