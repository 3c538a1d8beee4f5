// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What an open Windows handle is: a file, a folder, a pipe or a console, its size and identity.
#pragma once

#include "base/file_status.h"

#include <windows.h>

#include <optional>
#include <system_error>

namespace tarnwick {

std::optional<FileStatus> statusOfHandle(HANDLE handle, std::error_code& error) noexcept;

} // namespace tarnwick
