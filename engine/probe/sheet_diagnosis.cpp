// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's own faults come first: its data files may hold streams the sheet points past.
#include "probe/sheet_diagnosis.h"

#include "base/file_status.h"
#include "probe/input_diagnosis.h"

namespace tarnwick {

namespace {
// The first target that begins at or past the end of its data file, and that file's size.
std::optional<std::pair<const ScanTarget*, std::int64_t>>
pastItsFile(const std::vector<ScanTarget>& targets) {
    for (const ScanTarget& target : targets) {
        const std::optional<FileStatus> status = statusOf(target.path);
        if (status && status->kind == FileKind::regular && target.begin >= status->size)
            return std::pair{&target, status->size};
    }
    return std::nullopt;
}
} // namespace

std::string whySheetFoundNothing(const std::vector<ScanTarget>& targets) {
    if (targets.empty())
        return "the sheet names no Mode 2 track, so the disc holds no Video CD streams";
    if (const auto past = pastItsFile(targets)) {
        const auto [target, size] = *past;
        return "the sheet points past the end of its data file " + target->path +
               ": a track "
               "begins at byte " +
               std::to_string(target->begin) + " of " + std::to_string(size);
    }
    return whyNothingFound(targets.front().path, *targets.front().layout,
                           InputReached::throughSheet);
}

} // namespace tarnwick
