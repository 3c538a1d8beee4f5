// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// libcdio's log handler, set once for the whole program.
#include "source/cdio_handle.h"

#include <cdio/logging.h>

namespace tarnwick {

void silenceCdioLog() {
    static const bool silenced = [] {
        cdio_log_set_handler([](cdio_log_level_t level, const char message[]) {
            if (level >= CDIO_LOG_ASSERT)
                cdio_default_log_handler(level, message);
        });
        return true;
    }();
    static_cast<void>(silenced);
}

} // namespace tarnwick
