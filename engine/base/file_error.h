// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The one failure the engine reports: a file operation that did not succeed.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace tarnwick {

// What every host tells the user when a file operation fails, before the path and the reason.
inline constexpr const char* kFileErrorMessage = "Can't perform File Operation";

class FileError : public std::runtime_error {
  public:
    // line: the line of a sheet that is at fault; 0 when no line is.
    FileError(std::string path, std::error_code code, int line = 0);

    const std::string& path() const { return path_; }
    std::error_code code() const { return code_; }
    std::string reason() const { return code_.message(); }
    int line() const { return line_; }
    // The path, and the line when one is at fault: "bad.cue line 5". what() is this, ": " and
    // the reason (the reason alone when there is no path).
    std::string place() const;

  private:
    std::string path_;
    std::error_code code_;
    int line_ = 0;
};

// Failures that the system has no reason of its own for.
enum class TarnwickErrc {
    outputIsInput = 1,
    notAnImageFile,    // a pipe, socket or character device
    unexpectedFailure, // anything else that ended a scan
    notADiscSheet,     // no data file or no track where one must be, or text that is no sheet
    unknownTrackMode,  // a mode word that names no track type
    badSheetNumber,    // a time, offset or number that can't be, or times running backwards
    unscannableTrack,  // Mode 2 sectors kept without the head the scan reads
    noDrive,           // the drive path names nothing
    notADrive,         // the path is not a CD drive
    noDisc,            // the drive is empty, open, or not ready
    noRawRead,         // the drive hands out no 2336-byte Mode 2 sectors
    noMode2Track,      // a disc, but no Video CD
    notADiscImage,     // libcdio knows no image format in the file
    notAReportTarget,  // a folder, socket or block device named as the report
};
const std::error_category& tarnwickCategory();
std::error_code make_error_code(TarnwickErrc e);

} // namespace tarnwick

template <> struct std::is_error_code_enum<tarnwick::TarnwickErrc> : std::true_type {};
