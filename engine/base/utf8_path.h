// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// std::filesystem paths from and to the UTF-8 text names are kept in. A path made from a
// std::string reads its bytes in the system's narrow encoding, which on Windows is no UTF-8;
// through char8_t they are UTF-8 on every system, and on Linux the same bytes either way.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarnwick {

inline std::filesystem::path utf8Path(std::string_view text) {
    return std::u8string(text.begin(), text.end());
}

inline std::string utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

} // namespace tarnwick
