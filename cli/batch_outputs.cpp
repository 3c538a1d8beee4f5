// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Files are known by device and inode: two names of one file, or a name given twice, are one.
#include "batch_outputs.h"

#include "base/regular_file.h"

namespace tarnwick {

namespace {
std::optional<FileIdentity> identityOfPath(const std::string& path) {
    const std::optional<RegularFile> file = regularFileAt(path);
    if (!file)
        return std::nullopt;
    return file->identity;
}
} // namespace

void BatchOutputs::note(const std::string& input, const ScanOutcome& outcome) {
    for (const OutputFile& file : outcome.files)
        noteFile(input, file.path);
}

void BatchOutputs::noteFile(const std::string& input, const std::string& path) {
    if (const auto identity = identityOfPath(path))
        writers_.try_emplace(*identity, input);
}

std::optional<std::string> BatchOutputs::writerOf(const std::string& path) const {
    const auto identity = identityOfPath(path);
    if (!identity)
        return std::nullopt;
    const auto found = writers_.find(*identity);
    if (found == writers_.end())
        return std::nullopt;
    return found->second;
}

} // namespace tarnwick
