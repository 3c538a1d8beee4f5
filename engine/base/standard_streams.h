// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output and standard error as the command line writes them: UTF-8 bytes, lines
// ending in "\n".
#pragma once

namespace tarnwick {

// On Windows: a console shows the bytes as UTF-8, and C's streams write "\n" as it is rather
// than as "\r\n". Elsewhere there is nothing to do.
void prepareStandardStreams() noexcept;

} // namespace tarnwick
