// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Tallies live in a map, so a writer's pointer to its tally stays valid as files are added.
#include "scan/output_files.h"

#include <algorithm>

namespace tarnwick {

OutputTally::OutputTally(std::string path, std::size_t order, bool digest)
    : path_(std::move(path)), order_(order) {
    if (digest)
        sha256_.emplace();
}

void OutputTally::written(std::span<const iovec> slices, std::size_t done) {
    bytes_ += static_cast<std::int64_t>(done);
    if (!sha256_)
        return; // without a report, counting is all
    for (const iovec& slice : slices) {
        if (done == 0)
            break;
        const std::size_t part = std::min(done, slice.iov_len);
        sha256_->update({static_cast<const std::uint8_t*>(slice.iov_base), part});
        done -= part;
    }
}

OutputFile OutputTally::summary() const {
    return {.path = path_,
            .size = bytes_,
            .sha256 = sha256_ ? std::optional<std::string>(sha256_->hex()) : std::nullopt};
}

std::pair<OutputTally*, bool> OutputFiles::meet(FileIdentity identity, const std::string& path) {
    const auto [at, created] = files_.try_emplace(identity, path, files_.size(), digest_);
    return {&at->second, !created};
}

std::vector<OutputFile> OutputFiles::summaries() const {
    std::vector<const OutputTally*> inOrder;
    for (const auto& [identity, tally] : files_)
        inOrder.push_back(&tally);
    std::ranges::sort(inOrder, {}, &OutputTally::order);
    std::vector<OutputFile> files;
    for (const OutputTally* tally : inOrder)
        files.push_back(tally->summary());
    return files;
}

} // namespace tarnwick
