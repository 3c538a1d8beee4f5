// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A POSIX terminal takes the bytes as they are.
#include "base/standard_streams.h"

namespace tarnwick {

void prepareStandardStreams() noexcept {}

} // namespace tarnwick
