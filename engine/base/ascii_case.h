// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Letter case of ASCII text: sheet keywords and file names from discs compare this way, byte by
// byte, whatever code page the rest of a name is in.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// 'A' to 'Z' lowered; every other byte as it is.
char asciiLower(char c);
std::string asciiLower(std::string_view text);

// Equal but for the case of ASCII letters: sheets come from tools that spell keywords either
// way, and Windows writes DISC.BIN for disc.bin.
bool sameWord(std::string_view a, std::string_view b);

} // namespace tarnwick
