// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Both ways through the system's own converters, asked once for the length and once to convert.
#include "base/windows/utf16_text.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace tarnwick {

namespace {
// The system converters take their lengths as int, so a size above INT_MAX throws instead of being
// cut short.
int lengthOf(std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX))
        throw std::length_error("text too long for the system");
    return static_cast<int>(size);
}
} // namespace

std::wstring utf16Of(std::string_view utf8) {
    // The converter treats an input length of zero as an error, so empty text returns here.
    if (utf8.empty())
        return {};
    const int length = lengthOf(utf8.size());
    // The first call, with no buffer, only reports how many UTF-16 units the text needs. The
    // explicit length means no terminator is counted, so the result ends without an L'\0'.
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(), wide);
    return text;
}

std::string utf8Of(std::wstring_view utf16) {
    if (utf16.empty())
        return {};
    const int length = lengthOf(utf16.size());
    // As in utf16Of, one call sizes the result and the next fills it.
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, text.data(), bytes, nullptr, nullptr);
    return text;
}

} // namespace tarnwick
