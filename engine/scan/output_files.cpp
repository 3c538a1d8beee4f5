// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Tallies live in a map, so a writer's pointer to its tally stays valid as files are added.
#include "scan/output_files.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tarnwick {

OutputTally::OutputTally(std::string path, std::size_t order, bool digest, BackgroundJob* hasher,
                         bool md5)
    : file_{.path = std::move(path)}, order_(order), hasher_(hasher) {
    // MD5 is kept only alongside SHA-256, so md5 without digest adds nothing.
    if (digest)
        sha256_.emplace();
    if (digest && md5)
        md5_.emplace();
}

void OutputTally::startDigest(std::span<const IoSlice> slices) {
    if (!sha256_)
        return; // without a report, counting is all
    hashing_.assign(slices.begin(), slices.end());
    if (!hasher_)
        return; // hashed in finishDigest, as far as the bytes went
    // The states before these slices are saved so finishDigest can start again from them if the
    // write stops part way.
    before_ = *sha256_;
    if (md5_)
        md5Before_.emplace(*md5_);
    hasher_->start([this] {
        try {
            // SIZE_MAX as the limit hashes every slice in full; a throw on the worker is kept in
            // failure_ and rethrown on the caller's thread by finishDigest.
            hash(SIZE_MAX);
        } catch (...) {
            failure_ = std::current_exception();
        }
    });
}

void OutputTally::finishDigest(std::size_t done) {
    if (!sha256_)
        return;
    if (hasher_) {
        hasher_->wait();
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
        std::size_t all = 0;
        for (const IoSlice& slice : hashing_)
            all += slice.size;
        // When every byte handed over reached the file, the worker's digest stands; otherwise the
        // saved states come back and only the first done bytes are hashed on this thread.
        if (done == all)
            return;
        // Rare: a write failed part way. The digest starts again from where it stood.
        sha256_ = *before_;
        if (md5_)
            md5_.emplace(*md5Before_);
    }
    hash(done);
}

void OutputTally::hash(std::size_t limit) {
    for (const IoSlice& slice : hashing_) {
        if (limit == 0)
            break;
        // limit counts bytes across the slices in order: with two 4096-byte slices and limit 5000,
        // the first is hashed whole and then 904 bytes of the second.
        const std::size_t part = std::min(limit, slice.size);
        sha256_->update({static_cast<const std::uint8_t*>(slice.data), part});
        if (md5_)
            md5_->update({static_cast<const std::uint8_t*>(slice.data), part});
        limit -= part;
    }
}

void OutputTally::runStarted(RunKind kind, unsigned number, unsigned chapter) {
    runUnderWay_ = true;
    // Only the first run names the file; runs appended later to the same file leave its kind,
    // number and chapter as they were.
    if (std::exchange(named_, true))
        return;
    file_.kind = kind;
    file_.number = number;
    file_.chapter = chapter;
}

void OutputTally::runCopied(std::size_t index, const RunSummary& run) {
    runUnderWay_ = false;
    // Once a run is cut the file stays marked cut; nothing here sets it back.
    if (run.cutSectors.value_or(0) > 0)
        file_.ending = FileEnding::cut;
    file_.runs.push_back(index);
}

OutputFile OutputTally::summary(FileEnding cutShort) const {
    OutputFile file = file_;
    // A run that started but was never copied to its end overrides the ending with cutShort.
    if (runUnderWay_)
        file.ending = cutShort;
    if (sha256_)
        file.sha256 = sha256_->hex();
    if (md5_)
        file.md5 = md5_->hex();
    return file;
}

bool OutputFiles::mayWriteUnasked(const std::string& path, FileIdentity input) const {
    const std::optional<RegularFile> there = regularFileAt(path);
    return !there || there->identity == input || files_.contains(there->identity);
}

std::pair<OutputTally*, bool> OutputFiles::meet(FileIdentity identity, const std::string& path) {
    // The order is the count of files before this one, so the first file met gets 0; for a file
    // met before, try_emplace keeps its tally and the other arguments go unused.
    const auto [at, created] =
        files_.try_emplace(identity, path, files_.size(), digest_, hasher_.get(), md5_);
    return {&at->second, !created};
}

std::optional<std::string> OutputFiles::earlierNameOf(const std::string& path) const {
    const std::optional<RegularFile> there = regularFileAt(path);
    if (!there)
        return std::nullopt;
    const auto met = files_.find(there->identity);
    if (met == files_.end() || met->second.path() == path)
        return std::nullopt;
    return met->second.path();
}

FileIdentity OutputFiles::identityOfName(const std::string& path) {
    // Identities on device 0 are numbered from 1 in the order names first come: "a.mpg", "b.mpg",
    // then "a.mpg" again get 1, 2 and 1.
    const FileIdentity next{0, static_cast<std::uint64_t>(unopened_.size() + 1)};
    return unopened_.try_emplace(path, next).first->second;
}

std::vector<OutputFile> OutputFiles::summaries(FileEnding cutShort) const {
    std::vector<const OutputTally*> inOrder;
    for (const auto& [identity, tally] : files_)
        inOrder.push_back(&tally);
    // The map iterates by identity, so the tallies are sorted by the order in which each was first
    // met.
    std::ranges::sort(inOrder, {}, &OutputTally::order);
    std::vector<OutputFile> files;
    for (const OutputTally* tally : inOrder)
        files.push_back(tally->summary(cutShort));
    return files;
}

} // namespace tarnwick
