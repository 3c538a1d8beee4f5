// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// POSIX systems hand the arguments over as the bytes they were given: UTF-8 as they are.
#include "base/program_arguments.h"

namespace tarnwick {

std::vector<std::string> programArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

} // namespace tarnwick
