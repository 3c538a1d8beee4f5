// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The reasons worded as the C library and the engine word them in English, so an English
// window shows what the command line shows.
#include "error_text.h"

#include "base/file_error.h"
#include "window_error.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>

namespace {
// Looks the English text up in the "FileErrorText" context; when no translation for it is loaded,
// Qt returns the text as given, so the window shows the English wording.
QString translated(const char* text) {
    return QCoreApplication::translate("FileErrorText", text);
}

// QT_TRANSLATE_NOOP only marks each string for the translation tools and yields it unchanged, so
// this returns English; translated() does the lookup later, once a reason is chosen.
const char* engineReason(tarnwick::TarnwickErrc kind) {
    using tarnwick::TarnwickErrc;
    switch (kind) {
    case TarnwickErrc::outputIsInput:
        return QT_TRANSLATE_NOOP("FileErrorText", "Output file is the input file");
    case TarnwickErrc::notAnImageFile:
        return QT_TRANSLATE_NOOP("FileErrorText",
                                 "Not a disc image file (a pipe or a character device)");
    case TarnwickErrc::unexpectedFailure:
        return QT_TRANSLATE_NOOP("FileErrorText", "Unexpected failure");
    case TarnwickErrc::notADiscSheet:
        return QT_TRANSLATE_NOOP("FileErrorText", "Not a cue sheet or TOC file this tool can read");
    case TarnwickErrc::unknownTrackMode:
        return QT_TRANSLATE_NOOP("FileErrorText",
                                 "Unknown track mode in the cue sheet or TOC file");
    case TarnwickErrc::badSheetNumber:
        return QT_TRANSLATE_NOOP("FileErrorText",
                                 "Bad time or number in the cue sheet or TOC file");
    case TarnwickErrc::unscannableTrack:
        return QT_TRANSLATE_NOOP("FileErrorText",
                                 "Mode 2 track stored in a form this tool can't scan");
    case TarnwickErrc::noDrive:
        return QT_TRANSLATE_NOOP("FileErrorText", "No CD drive found");
    case TarnwickErrc::notADrive:
        return QT_TRANSLATE_NOOP("FileErrorText", "Not a CD drive");
    case TarnwickErrc::noDisc:
        return QT_TRANSLATE_NOOP("FileErrorText", "No disc in the drive");
    case TarnwickErrc::noRawRead:
        return QT_TRANSLATE_NOOP("FileErrorText", "The drive cannot read raw Mode 2 sectors");
    case TarnwickErrc::noMode2Track:
        return QT_TRANSLATE_NOOP("FileErrorText",
                                 "The disc holds no Mode 2 track (not a Video CD)");
    case TarnwickErrc::notADiscImage:
        return QT_TRANSLATE_NOOP("FileErrorText", "Not a cue sheet, cdrdao TOC or Nero image");
    case TarnwickErrc::notAReportTarget:
        return QT_TRANSLATE_NOOP(
            "FileErrorText",
            "Not a file a report can be written to (a folder, socket or block device)");
    }
    // An integer cast to the enum that names none of its kinds leaves the switch; nullptr then
    // makes errorReason fall back to the error's own reason text.
    return nullptr;
}

const char* windowReason(WindowErrc kind) {
    switch (kind) {
    case WindowErrc::noInputChosen:
        return QT_TRANSLATE_NOOP("FileErrorText", "No input file chosen");
    }
    // As in engineReason, an unlisted value gives nullptr and the error's own text is shown.
    return nullptr;
}

// The system's reasons a user meets when reading discs and writing files.
const char* systemReason(int code) {
    // Only these errno values get a translatable wording; any other code returns nullptr from the
    // default.
    switch (code) {
    case ENOENT:
        return QT_TRANSLATE_NOOP("FileErrorText", "No such file or directory");
    case EACCES:
        return QT_TRANSLATE_NOOP("FileErrorText", "Permission denied");
    case EPERM:
        return QT_TRANSLATE_NOOP("FileErrorText", "Operation not permitted");
    case ENOSPC:
        return QT_TRANSLATE_NOOP("FileErrorText", "No space left on device");
    case ENOTDIR:
        return QT_TRANSLATE_NOOP("FileErrorText", "Not a directory");
    case EISDIR:
        return QT_TRANSLATE_NOOP("FileErrorText", "Is a directory");
    case EROFS:
        return QT_TRANSLATE_NOOP("FileErrorText", "Read-only file system");
    case EIO:
        return QT_TRANSLATE_NOOP("FileErrorText", "Input/output error");
    case EFBIG:
        return QT_TRANSLATE_NOOP("FileErrorText", "File too large");
    case ENAMETOOLONG:
        return QT_TRANSLATE_NOOP("FileErrorText", "File name too long");
    case EDQUOT:
        return QT_TRANSLATE_NOOP("FileErrorText", "Disk quota exceeded");
    case ENOMEDIUM:
        return QT_TRANSLATE_NOOP("FileErrorText", "No medium found");
    default:
        return nullptr;
    }
}
} // namespace

// The category is compared before the value is looked at, because the same number names different
// errors in the engine's, the window's and the system's categories.
QString errorReason(const tarnwick::FileError& error) {
    const std::error_code code = error.code();
    const char* known = nullptr;
    // Each branch casts the value into its own category's enum or errno table; a code from any
    // other category keeps known null.
    if (code.category() == tarnwick::tarnwickCategory())
        known = engineReason(static_cast<tarnwick::TarnwickErrc>(code.value()));
    else if (code.category() == windowCategory())
        known = windowReason(static_cast<WindowErrc>(code.value()));
    else if (code.category() == std::generic_category() ||
             code.category() == std::system_category())
        known = systemReason(code.value());
    // A reason this list lacks stays as the system words it.
    return known ? translated(known) : QString::fromLocal8Bit(error.reason());
}

// Builds "path: reason", or "path line N: reason" when the error names a line, and the bare reason
// when it has no path.
QString errorText(const tarnwick::FileError& error) {
    const QString reason = errorReason(error);
    if (error.path().empty())
        return reason;
    // QFile::decodeName turns the 8-bit name into a QString by the local file name encoding, so a
    // name with non-ASCII bytes shows as the system stores it.
    const QString path = QFile::decodeName(error.path().c_str());
    const QString place =
        error.line() > 0
            ? QCoreApplication::translate("FileErrorText", "%1 line %2").arg(path).arg(error.line())
            : path;
    return place + ": " + reason;
}
