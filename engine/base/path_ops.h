// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Operations on names in folders. Each returns the system's reason on failure, empty on
// success, and never throws.
#pragma once

#include <string>
#include <system_error>

namespace tarnwick {

// Whether new files may be made in folder (an existing folder): write and search permission
// for this process.
std::error_code mayCreateFilesIn(const std::string& folder) noexcept;
// Puts the file named from in place of to, replacing what to named, as one step: a reader of
// to sees the old file or the new one, never neither. Both names lie on one file system.
std::error_code renameReplacing(const std::string& from, const std::string& to) noexcept;
// Removes the name path (not a folder).
std::error_code removeFile(const std::string& path) noexcept;
// Makes the folder's entries (a rename or a new name in it) survive a crash. Where the system
// has no such thing, nothing is done.
std::error_code syncFolder(const std::string& folder) noexcept;

} // namespace tarnwick
