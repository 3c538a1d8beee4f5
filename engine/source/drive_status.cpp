// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the kernel's CD-ROM driver for the drive status; a node it does not drive is no CD drive.
#include "source/drive_status.h"

#include "base/file_error.h"
#include "base/unique_fd.h"

#include <cerrno>
#include <climits> // CDSL_CURRENT
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

namespace tarnwick {
namespace {

std::error_code systemReason(int error) {
    return {error, std::system_category()};
}

bool namesNothing(int error) {
    return error == ENOENT || error == ENOTDIR || error == ENXIO || error == ENODEV;
}

} // namespace

std::error_code driveProblem(const std::string& path) noexcept {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return namesNothing(errno) ? make_error_code(TarnwickErrc::noDrive) : systemReason(errno);
    if (!S_ISBLK(st.st_mode))
        return TarnwickErrc::notADrive;
    // Without O_NONBLOCK the open itself fails on an empty drive, and says less.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd)
        return namesNothing(errno) ? make_error_code(TarnwickErrc::noDrive) : systemReason(errno);
    switch (::ioctl(fd.get(), CDROM_DRIVE_STATUS, CDSL_CURRENT)) {
    case -1:
        return TarnwickErrc::notADrive;
    case CDS_NO_DISC:
    case CDS_TRAY_OPEN:
    case CDS_DRIVE_NOT_READY:
        return TarnwickErrc::noDisc;
    default:
        return {};
    }
}

} // namespace tarnwick
