// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's arguments as UTF-8, however the system hands them over.
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

// Every argument, the program's name first. On Windows they are read again from the wide
// command line, since argv holds them in the console's code page, which loses characters.
std::vector<std::string> programArguments(int argc, char** argv);

} // namespace tarnwick
