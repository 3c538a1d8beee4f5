// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A disc read through libcdio: a CD drive, or a cue sheet, cdrdao TOC or Nero image of one.
#pragma once

#include "source/cdio_handle.h"
#include "source/sector_device.h"

#include <string>

namespace tarnwick {

class CdioSectorDevice final : public SectorDevice {
  public:
    // Takes a disc libcdio opened at path. Throws FileError(path, noDisc, noMode2Track or
    // noRawRead) unless it holds a Mode 2 track whose sectors read raw.
    CdioSectorDevice(std::string path, CdioHandle cdio, bool isDrive);

    std::int64_t sectorCount() const override { return sectorCount_; }
    int read(std::int64_t lsn, std::span<std::uint8_t> sectors) noexcept override;
    // An image is always there; a drive is asked for its disc, and whether it was swapped.
    int presence() noexcept override;

  private:
    void checkRawRead(lsn_t firstMode2Sector);

    std::string path_;
    CdioHandle cdio_;
    bool isDrive_;
    std::int64_t sectorCount_ = 0;
    std::size_t sectorsPerCall_;
};

} // namespace tarnwick
