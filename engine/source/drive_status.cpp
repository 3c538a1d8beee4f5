// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the kernel's CD-ROM driver for the drive status; a node it does not drive is no CD drive.
#include "source/drive_status.h"

#include "base/drive_status_query.h"
#include "base/file_error.h"
#include "base/file_status.h"

namespace tarnwick {
namespace {

bool namesNothing(std::error_code error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
           error == std::errc::no_such_device_or_address || error == std::errc::no_such_device;
}

std::error_code openProblem(std::error_code error) {
    return namesNothing(error) ? make_error_code(TarnwickErrc::noDrive) : error;
}

} // namespace

std::error_code driveProblem(const std::string& path) noexcept {
    std::error_code error;
    const std::optional<FileStatus> status = statusOf(path, error);
    if (!status)
        return openProblem(error);
    if (status->kind != FileKind::blockDevice)
        return TarnwickErrc::notADrive;
    switch (queryDriveState(path, error)) {
    case DriveState::openFailed:
        return openProblem(error);
    case DriveState::notADrive:
        return TarnwickErrc::notADrive;
    case DriveState::noDisc:
        return TarnwickErrc::noDisc;
    case DriveState::discReady:
        return {};
    }
    return {};
}

} // namespace tarnwick
