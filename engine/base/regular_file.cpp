// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// statusOf follows links: a link to a file stands for that file.
#include "base/regular_file.h"

#include "base/file_status.h"

namespace tarnwick {

std::optional<RegularFile> regularFileAt(const std::string& path) {
    const std::optional<FileStatus> status = statusOf(path);
    if (!status || status->kind != FileKind::regular)
        return std::nullopt;
    return RegularFile{status->identity, status->size};
}

} // namespace tarnwick
