// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A disc for the drive reader's tests: chosen sectors fail to read, or read damaged, for a
// number of reads or for good; the disc can be taken out of the drive.
#pragma once

#include "image_builder.h"
#include "source/sector_device.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace tarnwick::testing {

// First byte of a sector the device hands out damaged; the check below rejects it.
inline constexpr std::uint8_t kDamageMark = 0xEE;

inline bool isUnmarked(std::span<const std::uint8_t> sector) {
    return sector[0] != kDamageMark;
}

class ScriptedSectorDevice final : public SectorDevice {
  public:
    enum class ReadAs { good, fails, damaged };
    // What the reads of one sector do, counted over every read that covers it.
    struct Fault {
        std::vector<ReadAs> first;        // the first reads, in turn
        ReadAs afterwards = ReadAs::good; // every read after those
    };

    // disc: whole 2336-byte sectors.
    explicit ScriptedSectorDevice(Bytes disc) : disc_(std::move(disc)) {}

    void fault(std::int64_t lsn, Fault fault) { faults_[lsn] = fault; }
    // From now on every read fails and presence() gives the reason.
    void takeOut(int reason) { gone_ = reason; }

    // The sector as its n-th read (from 1) hands it out damaged: marked, with n behind the mark.
    Bytes damaged(std::int64_t lsn, int n) const {
        Bytes sector = original(lsn);
        sector[0] = kDamageMark;
        sector[1] = static_cast<std::uint8_t>(n);
        return sector;
    }
    Bytes original(std::int64_t lsn) const {
        const auto at = disc_.begin() + lsn * static_cast<std::int64_t>(kDiscSectorSize);
        return {at, at + static_cast<std::ptrdiff_t>(kDiscSectorSize)};
    }
    int readsOf(std::int64_t lsn) const {
        const auto found = reads_.find(lsn);
        return found == reads_.end() ? 0 : found->second;
    }
    // (lsn, sectors) of every read asked for.
    const std::vector<std::pair<std::int64_t, std::size_t>>& calls() const { return calls_; }

    std::int64_t sectorCount() const override {
        return static_cast<std::int64_t>(disc_.size() / kDiscSectorSize);
    }

    int read(std::int64_t lsn, std::span<std::uint8_t> sectors) noexcept override {
        const std::size_t count = sectors.size() / kDiscSectorSize;
        calls_.emplace_back(lsn, count);
        if (gone_ != 0)
            return EIO;
        bool failed = false;
        for (std::size_t i = 0; i < count; ++i) {
            const std::int64_t at = lsn + static_cast<std::int64_t>(i);
            const int n = ++reads_[at];
            const ReadAs as = readAs(at, n);
            // A failed read may still leave bytes behind: they must not be handed on.
            const Bytes bytes = as == ReadAs::fails     ? Bytes(kDiscSectorSize, 0x5A)
                                : as == ReadAs::damaged ? damaged(at, n)
                                                        : original(at);
            failed = failed || as == ReadAs::fails;
            std::memcpy(sectors.data() + i * kDiscSectorSize, bytes.data(), kDiscSectorSize);
        }
        return failed ? EIO : 0;
    }

    int presence() noexcept override { return gone_; }

  private:
    ReadAs readAs(std::int64_t lsn, int n) const {
        const auto found = faults_.find(lsn);
        if (found == faults_.end())
            return ReadAs::good;
        const Fault& fault = found->second;
        return static_cast<std::size_t>(n) <= fault.first.size() ? fault.first[n - 1]
                                                                 : fault.afterwards;
    }

    Bytes disc_;
    std::map<std::int64_t, Fault> faults_;
    std::map<std::int64_t, int> reads_;
    std::vector<std::pair<std::int64_t, std::size_t>> calls_;
    int gone_ = 0;
};

} // namespace tarnwick::testing
