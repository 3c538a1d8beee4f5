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
    explicit SectorReader(std::string path);

    std::int64_t size() const { return size_; }
    FileIdentity identity() const { return identity_; }

    // The sector of sectorSize bytes at offset, or an empty span when no whole sector lies
    // there: past the size taken at open, or because the file shrank since. Throws FileError
    // when the read fails. The span stays valid until the next call.
    Sector sectorAt(std::int64_t offset, std::size_t sectorSize);

    // Bytes read from the file so far, for tests of the read pattern.
    std::int64_t bytesRead() const { return bytesRead_; }

  private:
    void fill(std::int64_t offset);

    std::string path_;
    UniqueFd fd_;
    std::int64_t size_ = 0;
    FileIdentity identity_;
    std::vector<std::uint8_t> block_;
    std::int64_t blockOffset_ = 0; // file offset of block_[0]
    std::size_t blockFilled_ = 0;  // valid bytes in block_
    std::int64_t bytesRead_ = 0;
};

} // namespace tarnwick
