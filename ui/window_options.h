// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's command line: a file to open, or --help and --version, which need no display.
#pragma once

#include <string>
#include <vector>

struct WindowOptions {
    bool help = false;
    bool version = false;
    std::string input;    // empty: the window opens with an empty input field
    std::string language; // --lang=LANG: the window's language instead of the system's
    std::string error;    // a usage error, when the words make no sense
};

// Parses argv after the program name. --help and --version are found wherever they stand, even
// among Qt's own options, which QApplication has not taken out yet when this is first called.
WindowOptions parseWindowOptions(const std::vector<std::string>& args);

inline constexpr const char* kWindowUsage =
    "Usage: tarnwick [FILE]\n"
    "Opens the window that extracts the MPEG runs of a Video CD into .mpg files.\n"
    "\n"
    "  FILE       the image, .DAT file, cue sheet, TOC file or CD drive (/dev/sr0) to fill\n"
    "             the input field with; Start scans it\n"
    "  --lang=LANG  show the window in LANG (en, zh_CN, zh_TW, vi, id) instead of the\n"
    "             system's language (LANGUAGE, LANG)\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "Qt's own options (-platform, -style, ...) are taken as well.\n";
