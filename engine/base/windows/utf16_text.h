// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Text crossing to and from Windows: UTF-8 inside the program, UTF-16 at every system call.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Bytes that are no UTF-8 become U+FFFD, as Windows converts them.
std::wstring utf16Of(std::string_view utf8);
std::string utf8Of(std::wstring_view utf16);

} // namespace tarnwick
