// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Finds CD drives and opens a disc, in a drive or an image file, through libcdio.
#include "source/cd_drive.h"

#include "base/file_error.h"
#include "base/file_status.h"
#include "source/cdio_sector_device.h"
#include "source/drive_status.h"

namespace tarnwick {
namespace {

// The CdioSectorDevice constructor checks the disc and may throw noDisc, noMode2Track or
// noRawRead; the libcdio handle moves into it and is released with it.
std::unique_ptr<DriveSource> sourceOn(const std::string& path, FileIdentity identity,
                                      CdioHandle cdio, bool isDrive, ReadPolicy policy) {
    return std::make_unique<DriveSource>(
        path, identity, std::make_unique<CdioSectorDevice>(path, std::move(cdio), isDrive),
        std::move(policy));
}

} // namespace

bool readsCdDrives() {
    return true;
}

std::optional<std::string> defaultDrive() {
    // Installs the quiet log handler before the first libcdio call; later calls find it already
    // set.
    silenceCdioLog();
    // CdioString frees the string libcdio allocated; a null result gives nullopt.
    const CdioString drive(cdio_get_default_device(nullptr));
    if (!drive)
        return std::nullopt;
    return std::string(drive.get());
}

std::vector<std::string> listDrives() {
    silenceCdioLog();
    const CdioDeviceList list(cdio_get_devices(DRIVER_DEVICE));
    std::vector<std::string> drives;
    // The list ends at a null entry; a null list leaves the vector empty.
    for (char** entry = list.get(); entry && *entry; ++entry)
        drives.emplace_back(*entry);
    return drives;
}

bool isDrivePath(const std::string& path) {
    const std::optional<FileStatus> status = statusOf(path);
    return status && status->kind == FileKind::blockDevice;
}

std::unique_ptr<DriveSource> openDrive(const std::string& path, ReadPolicy policy) {
    silenceCdioLog();
    // The drive's own trouble is asked first, so the failure names it rather than the notADrive a
    // failed cdio_open would give.
    if (const std::error_code problem = driveProblem(path))
        throw FileError(path, problem);
    CdioHandle cdio(cdio_open(path.c_str(), DRIVER_DEVICE));
    if (!cdio)
        throw FileError(path, TarnwickErrc::notADrive);
    return sourceOn(path, existingStatusOf(path).identity, std::move(cdio), true,
                    std::move(policy));
}

std::unique_ptr<DriveSource> openDiscImage(const std::string& path, ReadPolicy policy) {
    silenceCdioLog();
    const FileIdentity identity = existingStatusOf(path).identity; // a missing file says so first
    // The first driver that opens the file wins; if the device then throws, the error propagates
    // and no later driver is tried.
    for (const driver_id_t driver : {DRIVER_CDRDAO, DRIVER_BINCUE, DRIVER_NRG}) {
        if (CdioHandle cdio{cdio_open(path.c_str(), driver)})
            return sourceOn(path, identity, std::move(cdio), false, std::move(policy));
    }
    throw FileError(path, TarnwickErrc::notADiscImage);
}

} // namespace tarnwick
