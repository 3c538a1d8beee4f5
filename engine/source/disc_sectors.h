// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A disc's sectors by LSN, wherever the input keeps them: one image, the data files of a sheet,
// the tracks of a Nero image, or a drive. Reads a few sectors at a time, for tables and short
// walks ahead of the scan.
#pragma once

#include "source/byte_source.h"
#include "source/scan_target.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick {

struct DiscSector {
    const SectorLayout* layout;
    Sector sector; // its bytes stay valid until the next read
};

class DiscSectors {
  public:
    // Each extent with an LSN holds the disc's sectors from that LSN on; files open when first
    // read, and are read a block at a time.
    explicit DiscSectors(std::vector<ScanTarget> extents);
    // One source holding the disc from LSN 0 on, such as a drive; it must outlive this. It is
    // read a sector at a time: a drive counts each bad sector it reads, and the scan reads
    // them again.
    DiscSectors(ByteSource& source, const SectorLayout& layout);

    // The sector at lsn; none when no extent holds it or its file ends before it. Throws
    // FileError when a read fails.
    std::optional<DiscSector> sectorAt(std::int64_t lsn);
    // The first LSN of the next extent that begins behind lsn: the input holds no sectors in
    // between, as a track-at-once image stores no pregaps. None: the input ends at lsn.
    std::optional<std::int64_t> nextHeldAfter(std::int64_t lsn) const;

  private:
    struct Extent {
        ScanTarget stretch;
        ByteSource* source; // null until opened
    };

    const Extent* extentOf(std::int64_t lsn);
    ByteSource& sourceOf(Extent& extent);
    bool fill(const Extent& extent, std::int64_t lsn);

    std::vector<Extent> extents_;
    std::map<std::string, std::unique_ptr<ByteSource>> opened_;
    // The block last read: sectors [bufferLsn_, bufferLsn_ + bufferSectors_) of bufferExtent_.
    std::int64_t blockSectors_;
    std::vector<std::uint8_t> buffer_;
    const Extent* bufferExtent_ = nullptr;
    std::int64_t bufferLsn_ = 0;
    std::int64_t bufferSectors_ = 0;
};

} // namespace tarnwick
