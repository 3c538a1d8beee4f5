// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// stat follows links: a link to a file stands for that file.
#include "base/regular_file.h"

namespace tarnwick {

std::optional<RegularFile> regularFileAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return RegularFile{identityOf(st), static_cast<std::int64_t>(st.st_size)};
}

} // namespace tarnwick
