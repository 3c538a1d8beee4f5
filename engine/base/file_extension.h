// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The extension of a file name, read the same way wherever a path's kind is judged.
#pragma once

#include <cstddef>
#include <string_view>

namespace tarnwick {

// Where the extension's "." stands in path: the last "." of the file name (after the last
// "/"), unless it is the name's first character (a dot-file has no extension). npos when the
// name has none.
std::size_t extensionDotIn(std::string_view path);

// The extension without its "."; empty when the name has none.
std::string_view extensionOf(std::string_view path);

// path without "." and extension; path itself when the name has none.
std::string_view withoutExtension(std::string_view path);

// The extension is this one (given without its "."), in any letter case.
bool hasExtension(std::string_view path, std::string_view extension);

} // namespace tarnwick
