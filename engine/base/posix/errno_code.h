// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// errno as the reason the seam hands out, right after a failed system call.
#pragma once

#include <cerrno>
#include <system_error>

namespace tarnwick::posix {

inline std::error_code lastError() noexcept {
    return {errno, std::system_category()};
}

} // namespace tarnwick::posix
