// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A UTF-8 path as Windows' wide file functions take it.
#pragma once

#include <string>
#include <system_error>

namespace tarnwick {

// UTF-16; an absolute path is made whole (".." and "/" resolved) and given the "\\?\" prefix,
// so that paths longer than 260 characters open too. A relative path is only converted.
std::wstring systemPath(const std::string& path);

// The reason the last failed system call on this thread gave.
std::error_code lastSystemError() noexcept;

} // namespace tarnwick
