// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The "\\?\" prefix turns off Windows' own path clean-up, so the path is cleaned up first.
#include "base/windows/system_path.h"

#include "base/windows/utf16_text.h"

#include <windows.h>

namespace tarnwick {

namespace {
bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// "C:\..." or "\\server\share\...", and not already "\\?\..." or "\\.\...".
bool isAbsolute(const std::wstring& path) {
    if (path.size() >= 3 && path[1] == L':' && isSeparator(path[2]))
        return true;
    return path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) && path[2] != L'?' &&
           path[2] != L'.';
}

std::wstring fullPathOf(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return path;
    full.resize(length);
    return full;
}
} // namespace

std::wstring systemPath(const std::string& path) {
    std::wstring wide = utf16Of(path);
    if (!isAbsolute(wide))
        return wide;
    const std::wstring full = fullPathOf(wide);
    if (full.size() >= 2 && isSeparator(full[0]) && isSeparator(full[1]))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::error_code lastSystemError() noexcept {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

} // namespace tarnwick
