// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/system_error.h"

#include <cerrno>

namespace tarnwick {

int inputOutputErrorCode() noexcept {
    return EIO;
}

} // namespace tarnwick
