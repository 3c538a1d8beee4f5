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
};

// Throws std::system_error (TarnwickErrc::notADiscSheet) for a string left open.
std::vector<TocToken> tocTokensOf(std::string_view text);

} // namespace tarnwick
