// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Tallies live in a map, so a writer's pointer to its tally stays valid as files are added.
#include "scan/output_files.h"

#include <algorithm>
#include <utility>

namespace tarnwick {

OutputTally::OutputTally(std::string path, std::size_t order, bool digest)
    : file_{.path = std::move(path)}, order_(order) {
    if (digest)
        sha256_.emplace();
}

void OutputTally::written(std::span<const iovec> slices, std::size_t done) {
    file_.size += static_cast<std::int64_t>(done);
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

void OutputTally::runStarted(RunKind kind, unsigned number) {
    runUnderWay_ = true;
    if (std::exchange(named_, true))
        return;
    file_.kind = kind;
    file_.number = number;
}

void OutputTally::runCopied(std::size_t index, const RunSummary& run) {
    runUnderWay_ = false;
    if (run.cutSectors.value_or(0) > 0)
        file_.ending = FileEnding::cut;
    file_.runs.push_back(index);
}

OutputFile OutputTally::summary(FileEnding cutShort) const {
    OutputFile file = file_;
    if (runUnderWay_)
        file.ending = cutShort;
    if (sha256_)
        file.sha256 = sha256_->hex();
    return file;
}

bool OutputFiles::mayWriteUnasked(const std::string& path, FileIdentity input) const {
    const std::optional<RegularFile> there = regularFileAt(path);
    return !there || there->identity == input || files_.contains(there->identity);
}

std::pair<OutputTally*, bool> OutputFiles::meet(FileIdentity identity, const std::string& path) {
    const auto [at, created] = files_.try_emplace(identity, path, files_.size(), digest_);
    return {&at->second, !created};
}

std::vector<OutputFile> OutputFiles::summaries(FileEnding cutShort) const {
    std::vector<const OutputTally*> inOrder;
    for (const auto& [identity, tally] : files_)
        inOrder.push_back(&tally);
    std::ranges::sort(inOrder, {}, &OutputTally::order);
    std::vector<OutputFile> files;
    for (const OutputTally* tally : inOrder)
        files.push_back(tally->summary(cutShort));
    return files;
}

} // namespace tarnwick
