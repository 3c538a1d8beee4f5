// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Mode 2 sectors in the 2336-byte form from libcdio, from LSN 0 up to the lead-out.
#include "source/cdio_sector_device.h"

#include "base/file_error.h"
#include "source/drive_status.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <optional>

namespace tarnwick {
namespace {

// libcdio's TOC reader places the sectors of a longer read 2048 bytes apart, not 2336.
std::size_t sectorsPerCall(const CdIo_t* cdio) {
    return cdio_get_driver_id(cdio) == DRIVER_CDRDAO ? 1 : std::numeric_limits<std::size_t>::max();
}

std::optional<lsn_t> firstMode2Sector(const std::string& path, CdIo_t* cdio) {
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK)
        throw FileError(path, TarnwickErrc::noDisc);
    for (int track = first; track < first + count; ++track) {
        if (cdio_get_track_format(cdio, static_cast<track_t>(track)) == TRACK_FORMAT_XA)
            return cdio_get_track_lsn(cdio, static_cast<track_t>(track));
    }
    return std::nullopt;
}

int errnoFor(std::error_code problem) {
    if (problem.category() == std::system_category())
        return problem.value();
    return problem == TarnwickErrc::noDisc ? ENOMEDIUM : ENODEV;
}

} // namespace

CdioSectorDevice::CdioSectorDevice(std::string path, CdioHandle cdio, bool isDrive)
    : path_(std::move(path)), cdio_(std::move(cdio)), isDrive_(isDrive),
      sectorsPerCall_(sectorsPerCall(cdio_.get())) {
    const lsn_t leadOut = cdio_get_disc_last_lsn(cdio_.get());
    if (leadOut == CDIO_INVALID_LSN || leadOut <= 0)
        throw FileError(path_, TarnwickErrc::noDisc);
    sectorCount_ = leadOut;
    const std::optional<lsn_t> firstSector = firstMode2Sector(path_, cdio_.get());
    if (!firstSector)
        throw FileError(path_, TarnwickErrc::noMode2Track);
    checkRawRead(*firstSector);
    if (isDrive_)
        cdio_get_media_changed(cdio_.get()); // clears the flag: from now on it means a new disc
}

// A drive that cannot hand out raw Mode 2 sectors fails every such read. Two sectors are tried,
// the track's first and its volume descriptor 16 further on, so one bad sector is not taken
// for a drive that cannot.
void CdioSectorDevice::checkRawRead(lsn_t firstMode2Sector) {
    std::array<std::uint8_t, kDiscSectorSize> sector{};
    for (const lsn_t lsn : {firstMode2Sector, firstMode2Sector + 16}) {
        if (lsn < sectorCount_ && read(lsn, sector) == 0)
            return;
    }
    throw FileError(path_, TarnwickErrc::noRawRead);
}

int CdioSectorDevice::read(std::int64_t lsn, std::span<std::uint8_t> sectors) noexcept {
    const std::size_t count = sectors.size() / kDiscSectorSize;
    for (std::size_t done = 0; done < count;) {
        const std::size_t now = std::min(sectorsPerCall_, count - done);
        const driver_return_code_t result =
            cdio_read_mode2_sectors(cdio_.get(), sectors.data() + done * kDiscSectorSize,
                                    static_cast<lsn_t>(lsn + static_cast<std::int64_t>(done)), true,
                                    static_cast<std::uint32_t>(now));
        if (result != DRIVER_OP_SUCCESS)
            return result == DRIVER_OP_UNSUPPORTED ? EOPNOTSUPP : EIO;
        done += now;
    }
    return 0;
}

int CdioSectorDevice::presence() noexcept {
    if (!isDrive_)
        return 0;
    if (const std::error_code problem = driveProblem(path_))
        return errnoFor(problem);
    return cdio_get_media_changed(cdio_.get()) == 1 ? ENOMEDIUM : 0;
}

} // namespace tarnwick
