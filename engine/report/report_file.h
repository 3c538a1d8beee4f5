// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a report so that a reader finds the old one or the whole new one, never part of it.
#pragma once

#include "base/native_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Writes text to a new file beside path, syncs it to the disk and renames it over path (over the
// file a symlink names, when path is one). A pipe or character device is written to instead.
// Refuses (FileError outputIsInput) when path names one of keep, such as the disc image
// scanned, and (notAReportTarget) a folder, socket or block device. Throws FileError naming
// path; no temporary file is left behind, also when the program is killed while it writes.
void saveReport(const std::string& path, std::string_view text,
                const std::vector<std::string>& keep);

// Writes text whole to an open file such as standard output; throws FileError naming name.
void writeReport(const NativeFile& file, const std::string& name, std::string_view text);

} // namespace tarnwick
