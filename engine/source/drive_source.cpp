// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a disc in runs of sectors, and sector by sector where a run or a check fails.
#include "source/drive_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace tarnwick {
namespace {

constexpr auto kSectorSize = static_cast<std::int64_t>(kDiscSectorSize);

// Sectors a device read: enough to keep a drive streaming, few enough that a run which fails
// costs little to read again one sector at a time.
constexpr std::size_t kSectorsPerRead = 32;

std::int64_t lengthOf(std::span<const IoSlice> vecs) {
    std::int64_t total = 0;
    for (const IoSlice& vec : vecs)
        total += static_cast<std::int64_t>(vec.size);
    return total;
}

void scatter(std::span<const std::uint8_t> bytes, std::span<const IoSlice> vecs) {
    for (const IoSlice& vec : vecs) {
        const std::size_t step = std::min(bytes.size(), vec.size);
        std::memcpy(vec.data, bytes.data(), step);
        bytes = bytes.subspan(step);
    }
}

} // namespace

DriveSource::DriveSource(std::string name, FileIdentity identity,
                         std::unique_ptr<SectorDevice> device, ReadPolicy policy)
    : name_(std::move(name)), identity_(identity), device_(std::move(device)),
      policy_(std::move(policy)), size_(device_->sectorCount() * kSectorSize) {}

std::int64_t DriveSource::readAt(std::span<const IoSlice> vecs, std::int64_t offset) noexcept {
    if (offset < 0 || offset % kSectorSize != 0)
        return -EINVAL;
    const std::int64_t length = std::min(lengthOf(vecs), std::max<std::int64_t>(size_ - offset, 0));
    if (length == 0)
        return 0;
    const auto count = static_cast<std::size_t>((length + kSectorSize - 1) / kSectorSize);
    try {
        sectors_.resize(count * kDiscSectorSize);
    } catch (const std::bad_alloc&) {
        return -ENOMEM;
    }
    if (const int error = readSectors(offset / kSectorSize, count))
        return -error;
    scatter({sectors_.data(), static_cast<std::size_t>(length)}, vecs);
    return length;
}

// Fills sectors_ from firstLsn on: 0, or why the disc can no longer be read.
int DriveSource::readSectors(std::int64_t firstLsn, std::size_t count) {
    for (std::size_t done = 0; done < count; done += kSectorsPerRead) {
        const std::size_t inRun = std::min(kSectorsPerRead, count - done);
        const std::int64_t lsn = firstLsn + static_cast<std::int64_t>(done);
        const SectorBytes run(sectors_.data() + done * kDiscSectorSize, inRun * kDiscSectorSize);
        const bool runRead = device_->read(lsn, run) == 0;
        for (std::size_t i = 0; i < inRun; ++i) {
            const SectorBytes sector = run.subspan(i * kDiscSectorSize, kDiscSectorSize);
            const std::int64_t sectorLsn = lsn + static_cast<std::int64_t>(i);
            // A failed run does not say which of its sectors failed: each is read on its own.
            const Outcome first = runRead      ? checked(sector)
                                  : inRun == 1 ? Outcome::unreadable
                                               : readOne(sectorLsn, sector);
            if (first == Outcome::sound) {
                noteSound(sectorLsn);
                continue;
            }
            if (const int error = settle(sectorLsn, sector, first))
                return error;
        }
    }
    return 0;
}

DriveSource::Outcome DriveSource::readOne(std::int64_t lsn, SectorBytes sector) noexcept {
    return device_->read(lsn, sector) == 0 ? checked(sector) : Outcome::unreadable;
}

DriveSource::Outcome DriveSource::checked(SectorBytes sector) const {
    return !policy_.isSound || policy_.isSound(sector) ? Outcome::sound : Outcome::failsCheck;
}

std::vector<std::int64_t> DriveSource::recoveredAt() const {
    const std::lock_guard lock(rereadGuard_);
    std::vector<std::int64_t> offsets;
    for (const auto& [lsn, sound] : reread_)
        if (sound)
            offsets.push_back(lsn * kSectorSize);
    return offsets;
}

// Moves a sector read again to the count its latest read puts it in.
void DriveSource::settleCount(std::map<std::int64_t, bool>::iterator sector, bool sound) {
    if (sector->second == sound)
        return;
    (sector->second ? recovered_ : damaged_).fetch_sub(1, std::memory_order_relaxed);
    sector->second = sound;
    (sound ? recovered_ : damaged_).fetch_add(1, std::memory_order_relaxed);
}

// A sector read again counts once, as its latest read left it: the disc's tables are read
// before the scan reads the same sectors, and a damaged one is read again each time.
int DriveSource::noteReread(std::int64_t lsn, bool sound) noexcept {
    try {
        const std::lock_guard lock(rereadGuard_);
        const auto [at, added] = reread_.try_emplace(lsn, sound);
        if (added)
            (sound ? recovered_ : damaged_).fetch_add(1, std::memory_order_relaxed);
        else
            settleCount(at, sound);
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
    return 0;
}

// A sector that stayed damaged before and now reads sound at once was recovered by this read.
void DriveSource::noteSound(std::int64_t lsn) {
    if (damaged_.load(std::memory_order_relaxed) == 0)
        return;
    const std::lock_guard lock(rereadGuard_);
    if (const auto found = reread_.find(lsn); found != reread_.end())
        settleCount(found, true);
}

// Reads a sector whose first read failed up to `retries` times more. The first sound read is
// kept; without one, the last bytes read are, or zeros when the sector never read at all.
int DriveSource::settle(std::int64_t lsn, SectorBytes sector, Outcome first) {
    bool haveBytes = first == Outcome::failsCheck;
    for (int retry = 0; retry < policy_.retries; ++retry) {
        const Outcome again = readOne(lsn, rereadBytes_);
        if (again == Outcome::unreadable)
            continue;
        std::ranges::copy(rereadBytes_, sector.begin());
        haveBytes = true;
        if (again == Outcome::sound)
            return noteReread(lsn, true);
    }
    if (!haveBytes) {
        // A disc that left the drive reads like a bad sector: only the drive can tell them apart.
        if (const int gone = device_->presence())
            return gone;
        std::ranges::fill(sector, 0);
    }
    return noteReread(lsn, false);
}

} // namespace tarnwick
