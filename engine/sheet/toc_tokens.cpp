// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The lexical side of cdrdao TOC files: strings may hold braces, slashes and escaped quotes.
#include "sheet/toc_tokens.h"

#include "sheet/sheet_error.h"

#include <algorithm>
#include <optional>

namespace tarnwick {

namespace {
// Only '\n' among these moves the line count on.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool startsComment(std::string_view text, std::size_t at) {
    return text.compare(at, 2, "//") == 0;
}

// A word runs up to whitespace, a quote, a brace or "//"; a '#' inside a word stays part of it, so
// only a '#' where a token begins becomes a hash token.
bool endsWord(std::string_view text, std::size_t at) {
    const char c = text[at];
    return isSpace(c) || c == '"' || c == '{' || c == '}' || startsComment(text, at);
}

// From the opening quote at `at`, on line; returns the string and the position after its
// closing quote.
std::pair<std::string, std::size_t> stringAt(std::string_view text, std::size_t at, int line) {
    std::string value;
    // A backslash takes the next character as written, so \" puts a quote in the value without
    // closing the string, and a backslash before a line break keeps the break.
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '"')
            return {value, i + 1};
        // An unescaped line break ends the string unclosed, as does the end of the text; both
        // throw with the line the string opened on.
        if (text[i] == '\n')
            break;
        if (text[i] == '\\' && i + 1 < text.size())
            ++i;
        value += text[i];
    }
    throw SheetError(TarnwickErrc::notADiscSheet, line);
}

std::optional<TocToken::Kind> punctuation(char c) {
    switch (c) {
    case '{':
        return TocToken::Kind::open;
    case '}':
        return TocToken::Kind::close;
    case '#':
        return TocToken::Kind::hash;
    default:
        return std::nullopt;
    }
}
} // namespace

std::vector<TocToken> tocTokensOf(std::string_view text) {
    std::vector<TocToken> tokens;
    std::size_t at = 0;
    int line = 1;
    while (at < text.size()) {
        if (isSpace(text[at])) {
            line += text[at] == '\n';
            ++at;
        } else if (startsComment(text, at)) {
            // The comment stops before its line break, which the whitespace branch then counts;
            // with no break left, find gives npos and min stops at the end.
            at = std::min(text.find('\n', at), text.size());
        } else if (text[at] == '"') {
            auto [value, after] = stringAt(text, at, line);
            tokens.push_back({TocToken::Kind::string, std::move(value), line});
            // The string token keeps its opening line, but tokens after it must count the breaks
            // inside it.
            line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(at),
                                                text.begin() + static_cast<std::ptrdiff_t>(after),
                                                '\n')); // an escaped line break
            at = after;
        } else if (const auto kind = punctuation(text[at])) {
            tokens.push_back({*kind, std::string(1, text[at]), line});
            ++at;
        } else {
            const std::size_t start = at;
            // Never empty: this branch runs only on a character that no other branch takes and
            // that ends no word.
            while (at < text.size() && !endsWord(text, at))
                ++at;
            tokens.push_back(
                {TocToken::Kind::word, std::string(text.substr(start, at - start)), line});
        }
    }
    return tokens;
}

} // namespace tarnwick
