// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Byte ranges of data files, with "to the end of the file" as an end past every other.
#include "sheet/data_file_stretches.h"

#include <algorithm>
#include <limits>

namespace tarnwick {

namespace {
constexpr std::int64_t kFileEnd = std::numeric_limits<std::int64_t>::max();

std::int64_t endOf(const ScanTarget& target) {
    return target.end.value_or(kFileEnd);
}

void setEnd(ScanTarget& target, std::int64_t end) {
    target.end = end == kFileEnd ? std::nullopt : std::optional(end);
}

bool overlap(const ScanTarget& a, const ScanTarget& b) {
    return a.begin < endOf(b) && b.begin < endOf(a);
}

// Whether next, which begins where before ends in the file, also follows it on the disc: sectors
// no file holds between them (a cue sheet's PREGAP) keep them apart, so each knows its LSN.
bool followsOnDisc(const ScanTarget& before, const ScanTarget& next) {
    if (!before.firstLsn || !next.firstLsn)
        return !before.firstLsn && !next.firstLsn;
    const auto size = static_cast<std::int64_t>(before.layout->sectorSize);
    return *before.firstLsn + (next.begin - before.begin) / size == *next.firstLsn;
}

// What is left of piece around the bytes of taken: none, one or two pieces.
std::vector<ScanTarget> without(const ScanTarget& piece, const ScanTarget& taken) {
    if (!overlap(piece, taken))
        return {piece};
    std::vector<ScanTarget> left;
    if (piece.begin < taken.begin) {
        ScanTarget before = piece;
        setEnd(before, taken.begin);
        left.push_back(before);
    }
    if (endOf(taken) < endOf(piece)) {
        ScanTarget after = piece;
        after.begin = endOf(taken);
        left.push_back(after);
    }
    return left;
}
} // namespace

void DataFileStretches::add(ScanTarget stretch, FileIdentity file) {
    std::vector<ScanTarget> pieces{std::move(stretch)};
    for (const Stretch& other : stretches_) {
        if (other.file != file || other.target.layout == pieces.front().layout)
            continue;
        std::vector<ScanTarget> left;
        for (const ScanTarget& piece : pieces) {
            const std::vector<ScanTarget> rest = without(piece, other.target);
            left.insert(left.end(), rest.begin(), rest.end());
        }
        pieces = std::move(left);
        if (pieces.empty())
            return;
    }
    for (ScanTarget& piece : pieces)
        addWhole(std::move(piece), file);
}

// A piece that shares no byte with a stretch of the file in another layout.
void DataFileStretches::addWhole(ScanTarget piece, FileIdentity file) {
    const auto joins = [&](const Stretch& other, bool last) {
        if (other.file != file || other.target.layout != piece.layout)
            return false;
        return overlap(other.target, piece) ||
               (last && endOf(other.target) == piece.begin && followsOnDisc(other.target, piece));
    };
    std::vector<Stretch>::iterator first = stretches_.end();
    for (auto it = stretches_.begin(); it != stretches_.end();) {
        if (!joins(*it, it + 1 == stretches_.end())) {
            ++it;
            continue;
        }
        piece.begin = std::min(piece.begin, it->target.begin);
        setEnd(piece, std::max(endOf(piece), endOf(it->target)));
        if (first == stretches_.end()) {
            first = it++;
            continue;
        }
        it = stretches_.erase(it);
    }
    if (first == stretches_.end()) {
        stretches_.push_back({std::move(piece), file});
        return;
    }
    first->target.begin = piece.begin;
    first->target.end = piece.end;
}

std::vector<ScanTarget> DataFileStretches::targets() const {
    std::vector<ScanTarget> targets;
    for (const Stretch& stretch : stretches_)
        targets.push_back(stretch.target);
    return targets;
}

} // namespace tarnwick
