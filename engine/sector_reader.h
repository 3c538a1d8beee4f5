// Reads an input image in large blocks and hands it out one sector at a time.
#pragma once

#include "file_identity.h"
#include "sector_layout.h"
#include "unique_fd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick {

class SectorReader {
  public:
    // Opens the input read-only and takes its size once; throws FileError.
    SectorReader(std::string path, const SectorLayout& layout);

    std::int64_t size() const { return size_; }
    FileIdentity identity() const { return identity_; }

    // The sector at offset, or an empty one when no whole sector lies there: past the size
    // taken at open, or because the file shrank since. Throws FileError when the read fails.
    // The sector's bytes stay valid while holds() is true for the offsets asked for next.
    Sector sectorAt(std::int64_t offset);

    // Whether sectorAt(offset) is served from the block already read, leaving earlier
    // sectors valid.
    bool holds(std::int64_t offset) const;

    // Bytes read from the file so far, for tests of the read pattern.
    std::int64_t bytesRead() const { return bytesRead_; }

  private:
    void fill(std::int64_t offset);

    std::string path_;
    const SectorLayout& layout_;
    std::int64_t sectorSize_;
    UniqueFd fd_;
    std::int64_t size_ = 0;
    FileIdentity identity_;
    // One block of sectors, scattered on reading: payloads back to back, and between them the
    // gaps (a trailer and the next head) in an array of their own.
    std::size_t gapSize_;
    std::vector<std::uint8_t> gaps_;
    std::vector<std::uint8_t> payloads_;
    std::int64_t blockCapacity_ = 1; // sectors
    std::int64_t blockOffset_ = 0;   // file offset of the block's first sector
    std::int64_t blockSectors_ = 0;
    std::int64_t bytesRead_ = 0;
};

} // namespace tarnwick
