// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The wide command line split by the system's own rules for quotes and backslashes.
#include "base/program_arguments.h"

#include "base/windows/utf16_text.h"

#include <windows.h>

#include <memory>

namespace tarnwick {

namespace {
struct FreeLocal {
    void operator()(LPWSTR* block) const { LocalFree(block); }
};
} // namespace

std::vector<std::string> programArguments(int argc, char** argv) {
    int count = 0;
    const std::unique_ptr<LPWSTR, FreeLocal> wide(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!wide)
        return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int at = 0; at < count; ++at)
        arguments.push_back(utf8Of(wide.get()[at]));
    return arguments;
}

} // namespace tarnwick
