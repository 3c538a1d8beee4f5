// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Failures of the window's own, found before the engine is asked to read anything.
#pragma once

#include <system_error>

enum class WindowErrc {
    noInputChosen = 1, // the input path is empty
};
const std::error_category& windowCategory();
std::error_code make_error_code(WindowErrc e);

template <> struct std::is_error_code_enum<WindowErrc> : std::true_type {};
