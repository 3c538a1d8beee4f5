// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// CD drives for the hosts: which there are, and the disc in one opened as a scan's input.
#pragma once

#include "source/drive_source.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// Whether this build reads CD drives at all: the Windows build has no libcdio to do it with.
bool readsCdDrives();
// The drive `--drive` reads when given no path; none on a machine without one.
std::optional<std::string> defaultDrive();
// Every CD drive libcdio finds, for the window's drive list.
std::vector<std::string> listDrives();
// Whether an input path is to be read as a drive rather than as an image file: a block device.
bool isDrivePath(const std::string& path);

// The disc in the drive at path. Throws FileError(path, reason): noDrive, notADrive, noDisc,
// noRawRead, noMode2Track, or the system's reason (e.g. permission denied).
std::unique_ptr<DriveSource> openDrive(const std::string& path, ReadPolicy policy = {});
// The same reader on a cue sheet, cdrdao TOC or Nero image, through libcdio's image drivers.
// Throws FileError(path, reason): notADiscImage, noMode2Track, or the system's reason.
std::unique_ptr<DriveSource> openDiscImage(const std::string& path, ReadPolicy policy = {});

} // namespace tarnwick
