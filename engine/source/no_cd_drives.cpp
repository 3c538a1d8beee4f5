// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// CD drives in a build that reads none (Windows, where there is no libcdio to read them with):
// a drive's name is still known as one, so that it is refused rather than read as a file.
#include "source/cd_drive.h"

#include "base/file_error.h"

namespace tarnwick {

namespace {
bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
} // namespace

bool readsCdDrives() {
    return false;
}

std::optional<std::string> defaultDrive() {
    return std::nullopt;
}

std::vector<std::string> listDrives() {
    return {};
}

// "D:" or the device name "\\.\D:".
bool isDrivePath(const std::string& path) {
    const std::string drive = path.starts_with("\\\\.\\") ? path.substr(4) : path;
    return drive.size() == 2 && isDriveLetter(drive[0]) && drive[1] == ':';
}

std::unique_ptr<DriveSource> openDrive(const std::string& path, ReadPolicy) {
    throw FileError(path, std::make_error_code(std::errc::not_supported));
}

std::unique_ptr<DriveSource> openDiscImage(const std::string& path, ReadPolicy) {
    throw FileError(path, std::make_error_code(std::errc::not_supported));
}

} // namespace tarnwick
