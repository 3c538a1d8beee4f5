// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's reasons as a negative read result carries them (see NativeFile::readAt).
#pragma once

#include <system_error>

namespace tarnwick {

// The reason a read result of -code stands for.
inline std::error_code systemError(int code) noexcept {
    return {code, std::system_category()};
}

// The system's code for a failed input or output, for a read that went wrong without the
// system giving a reason of its own (a file that shrank while read, a failed digest).
int inputOutputErrorCode() noexcept;

} // namespace tarnwick
