// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Splits a cdrdao TOC file into words, quoted strings, braces and "#", dropping // comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct TocToken {
    enum class Kind { word, string, open, close, hash };
    Kind kind;
    std::string text; // a word as written, a string without its quotes and escapes
    int line = 0;     // where it begins, counted from 1
};

// Throws SheetError (TarnwickErrc::notADiscSheet) naming the line of a string left open.
std::vector<TocToken> tocTokensOf(std::string_view text);

} // namespace tarnwick
