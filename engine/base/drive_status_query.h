// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Asking the system's CD-ROM driver whether a drive holds a disc it can read.
#pragma once

#include <string>
#include <system_error>

namespace tarnwick {

enum class DriveState {
    discReady,  // a disc is in, or the driver can't tell that none is
    noDisc,     // the drive is empty, its tray open, or it is not ready
    notADrive,  // the node is no drive the CD-ROM driver serves
    openFailed, // the node could not be opened; error holds the system's reason
};

// path names a block device. Opened without waiting for a disc, as an empty drive would
// otherwise refuse the open itself and say less.
DriveState queryDriveState(const std::string& path, std::error_code& error) noexcept;

} // namespace tarnwick
