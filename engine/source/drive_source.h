// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A disc read as a 2336-byte image: sectors that fail are read again, those that stay
// unreadable are zeros, and both are counted.
#pragma once

#include "source/byte_source.h"
#include "source/sector_device.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace tarnwick {

// Whether one 2336-byte sector came off the disc intact, e.g. by its EDC.
using SectorCheck = std::function<bool(std::span<const std::uint8_t>)>;

struct ReadPolicy {
    // Further reads of a sector that fails, or fails its check.
    int retries = 3;
    // None: every sector that reads without error is taken as it is.
    SectorCheck isSound;
};

class DriveSource final : public ByteSource {
  public:
    DriveSource(std::string name, FileIdentity identity, std::unique_ptr<SectorDevice> device,
                ReadPolicy policy = {});

    const std::string& name() const override { return name_; }
    std::int64_t size() const override { return size_; }
    FileIdentity identity() const override { return identity_; }
    // Offsets must fall on a sector (EINVAL otherwise). A bad sector never fails the read;
    // a disc that leaves the drive does (the device's reason, e.g. ENOMEDIUM).
    std::int64_t readAt(std::span<const IoSlice> vecs, std::int64_t offset) noexcept override;

    bool isDrive() const override { return true; }
    std::int64_t recoveredSectors() const override {
        return recovered_.load(std::memory_order_relaxed);
    }
    std::int64_t damagedSectors() const override {
        return damaged_.load(std::memory_order_relaxed);
    }
    std::vector<std::int64_t> recoveredAt() const override;

  private:
    enum class Outcome { sound, unreadable, failsCheck };
    using SectorBytes = std::span<std::uint8_t>;

    int readSectors(std::int64_t lsn, std::size_t count);
    Outcome readOne(std::int64_t lsn, SectorBytes sector) noexcept;
    Outcome checked(SectorBytes sector) const;
    int settle(std::int64_t lsn, SectorBytes sector, Outcome first);
    int noteReread(std::int64_t lsn, bool sound) noexcept;
    void noteSound(std::int64_t lsn);
    void settleCount(std::map<std::int64_t, bool>::iterator sector, bool sound);

    std::string name_;
    FileIdentity identity_;
    std::unique_ptr<SectorDevice> device_;
    ReadPolicy policy_;
    std::int64_t size_;
    std::vector<std::uint8_t> sectors_; // what one readAt reads, whole sectors
    std::array<std::uint8_t, kDiscSectorSize>
        rereadBytes_; // keeps a failed re-read from the sector
    std::atomic<std::int64_t> recovered_ = 0;
    std::atomic<std::int64_t> damaged_ = 0;
    mutable std::mutex rereadGuard_;      // read by the scan while the read-ahead adds to it
    std::map<std::int64_t, bool> reread_; // sectors read again by LSN: sound in the end or not
};

} // namespace tarnwick
