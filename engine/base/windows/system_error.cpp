// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows' code for an input or output that failed without a reason of its own.
#include "base/system_error.h"

#include <windows.h>

namespace tarnwick {

int inputOutputErrorCode() noexcept {
    return ERROR_IO_DEVICE;
}

} // namespace tarnwick
