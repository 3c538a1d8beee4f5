// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the kernel's CD-ROM driver for the drive status; a node it does not drive is no CD drive.
#include "base/drive_status_query.h"

#include "base/native_file.h"
#include "base/posix/errno_code.h"

#include <climits> // CDSL_CURRENT
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>

namespace tarnwick {

DriveState queryDriveState(const std::string& path, std::error_code& error) noexcept {
    // Without O_NONBLOCK the open itself fails on an empty drive, and says less.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = posix::lastError();
        return DriveState::openFailed;
    }
    error.clear();
    const NativeFile drive(fd);
    switch (::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT)) {
    case -1:
        return DriveState::notADrive;
    case CDS_NO_DISC:
    case CDS_TRAY_OPEN:
    case CDS_DRIVE_NOT_READY:
        return DriveState::noDisc;
    default:
        return DriveState::discReady;
    }
}

} // namespace tarnwick
