// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What stat() says about a file, as the seam's FileStatus.
#pragma once

#include "base/file_status.h"

#include <sys/stat.h>

namespace tarnwick::posix {

FileStatus statusFrom(const struct stat& st) noexcept;

} // namespace tarnwick::posix
