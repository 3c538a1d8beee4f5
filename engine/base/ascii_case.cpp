// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// ASCII case, byte by byte.
#include "base/ascii_case.h"

#include <algorithm>

namespace tarnwick {

// Only 'A' to 'Z' move, by their offset from 'a'; bytes of any code page, high bit set or not,
// come back as they are.
char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiLower(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c) { return asciiLower(c); });
    return lowered;
}

// Unequal lengths never match, as the four-iterator std::equal checks size first; then each pair
// compares lowered, so "DISC.BIN" equals "disc.bin".
bool sameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

} // namespace tarnwick
