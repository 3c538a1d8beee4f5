// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// File failures carry the path and the system's reason.
#include "base/file_error.h"

namespace tarnwick {

namespace {
std::string placeOf(const std::string& path, int line) {
    return line > 0 ? path + " line " + std::to_string(line) : path;
}
} // namespace

// The runtime_error base is built before the members, so its message reads path before path_ takes
// it by move; an empty path leaves the reason alone as what().
FileError::FileError(std::string path, std::error_code code, int line)
    : std::runtime_error(path.empty() ? code.message()
                                      : placeOf(path, line) + ": " + code.message()),
      path_(std::move(path)), code_(code), line_(line) {}

// Rebuilt from the stored path and line by the same helper, so it always matches the part of
// what() before ": ".
std::string FileError::place() const {
    return placeOf(path_, line_);
}

namespace {
class TarnwickCategory : public std::error_category {
  public:
    const char* name() const noexcept override { return "tarnwick"; }
    std::string message(int code) const override {
        // Any int is cast to the enum; values matching no case, 0 among them, fall out of the
        // switch to "Unknown error".
        switch (static_cast<TarnwickErrc>(code)) {
        case TarnwickErrc::outputIsInput:
            return "Output file is the input file";
        case TarnwickErrc::notAnImageFile:
            return "Not a disc image file (a pipe or a character device)";
        case TarnwickErrc::unexpectedFailure:
            return "Unexpected failure";
        case TarnwickErrc::notADiscSheet:
            return "Not a cue sheet or TOC file this tool can read";
        case TarnwickErrc::unknownTrackMode:
            return "Unknown track mode in the cue sheet or TOC file";
        case TarnwickErrc::badSheetNumber:
            return "Bad time or number in the cue sheet or TOC file";
        case TarnwickErrc::unscannableTrack:
            return "Mode 2 track stored in a form this tool can't scan";
        case TarnwickErrc::noDrive:
            return "No CD drive found";
        case TarnwickErrc::notADrive:
            return "Not a CD drive";
        case TarnwickErrc::noDisc:
            return "No disc in the drive";
        case TarnwickErrc::noRawRead:
            return "The drive cannot read raw Mode 2 sectors";
        case TarnwickErrc::noMode2Track:
            return "The disc holds no Mode 2 track (not a Video CD)";
        case TarnwickErrc::notADiscImage:
            return "Not a cue sheet, cdrdao TOC or Nero image";
        case TarnwickErrc::notAReportTarget:
            return "Not a file a report can be written to (a folder, socket or block device)";
        }
        return "Unknown error";
    }
};
} // namespace

const std::error_category& tarnwickCategory() {
    // A function-local static gives one category object for the whole program, built on the first
    // call; std::error_code compares categories by address, so every code must refer to this same
    // object.
    static const TarnwickCategory category;
    return category;
}

// Found by argument-dependent lookup; together with the is_error_code_enum specialization it lets
// a TarnwickErrc convert to std::error_code wherever one is expected.
std::error_code make_error_code(TarnwickErrc e) {
    return {static_cast<int>(e), tarnwickCategory()};
}

} // namespace tarnwick
