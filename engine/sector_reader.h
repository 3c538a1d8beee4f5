// Reads an input image in large blocks and hands it out one sector at a time.
#pragma once

#include "background_job.h"
#include "file_identity.h"
#include "sector_block.h"
#include "sector_layout.h"
#include "unique_fd.h"

#include <cstdint>
#include <optional>
#include <string>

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
    bool holds(std::int64_t offset) const { return current_.holds(offset); }

    // Bytes of the blocks sectors were served from, for tests of the read pattern.
    std::int64_t bytesRead() const { return bytesRead_; }

  private:
    struct OpenedInput {
        UniqueFd fd;
        FileIdentity identity;
        std::int64_t size;
    };
    static OpenedInput openInput(const std::string& path);
    SectorReader(std::string path, OpenedInput input, const SectorLayout& layout);

    void fill(std::int64_t offset);
    bool takeReadAhead(std::int64_t offset);
    void startReadAhead();
    std::int64_t sectorsFrom(std::int64_t offset) const;

    std::string path_;
    const SectorLayout& layout_;
    std::int64_t sectorSize_;
    UniqueFd fd_;
    std::int64_t size_ = 0;
    FileIdentity identity_;
    std::int64_t blockCapacity_ = 1; // sectors
    SectorBlock current_;            // the block sectors are served from
    // While the scan works through the current block, the one after it is read on a worker
    // thread: the copy out of the page cache then costs no time of the scan's own.
    std::optional<SectorBlock> next_;
    bool readingAhead_ = false;
    std::int64_t bytesRead_ = 0;
    std::optional<BackgroundJob> readAhead_; // after the blocks it fills: it ends first
};

} // namespace tarnwick
