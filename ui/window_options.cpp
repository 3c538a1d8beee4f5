// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Parses tarnwick's arguments.
#include "window_options.h"

#include <algorithm>

WindowOptions parseWindowOptions(const std::vector<std::string>& args) {
    WindowOptions options;
    std::vector<std::string> files;
    // Everything after the first "--" counts as a file, even one starting with a dash; the "--"
    // itself is skipped.
    const auto onlyFiles = std::find(args.begin(), args.end(), "--");
    for (auto arg = args.begin(); arg != onlyFiles; ++arg) {
        // A lone "-" is a file, since an option needs more than one character; a later --lang= or
        // unknown option overwrites an earlier one.
        if (*arg == "--help" || *arg == "-h")
            options.help = true;
        else if (*arg == "--version")
            options.version = true;
        else if (arg->starts_with("--lang="))
            options.language = arg->substr(7);
        else if (arg->size() > 1 && arg->front() == '-')
            options.error = "unknown option '" + *arg + "'";
        else
            files.push_back(*arg);
    }
    if (onlyFiles != args.end())
        files.insert(files.end(), onlyFiles + 1, args.end());
    // Help and version stay set beside a usage error, and a usage error skips the file count.
    if (!options.error.empty())
        return options;
    // "a -- b" gives two files and so the error.
    if (files.size() > 1)
        options.error = "one file at a time";
    else if (files.size() == 1)
        options.input = files.front();
    return options;
}
