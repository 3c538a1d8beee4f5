// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// File name extensions by byte: names on old discs are 8-bit text of any code page.
#include "base/file_extension.h"

#include "base/ascii_case.h"

namespace tarnwick {

std::size_t extensionDotIn(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameAt = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot <= nameAt)
        return std::string_view::npos;
    return dot;
}

std::string_view extensionOf(std::string_view path) {
    const std::size_t dot = extensionDotIn(path);
    return dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
}

std::string_view withoutExtension(std::string_view path) {
    return path.substr(0, extensionDotIn(path));
}

bool hasExtension(std::string_view path, std::string_view extension) {
    return extensionDotIn(path) != std::string_view::npos && sameWord(extensionOf(path), extension);
}

} // namespace tarnwick
