// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A missing or read-only folder is found before a scan of minutes, not at its first run.
#include "scan/output_folder.h"

#include "base/file_status.h"
#include "base/path_ops.h"
#include "scan/output_names.h"

#include <filesystem>

namespace tarnwick {

std::optional<FileError> outputFolderProblem(const std::string& outputBase) {
    // A base without any "/" lies in the current folder; "/x" has "/" as its parent.
    std::filesystem::path parent = std::filesystem::path(outputBase).parent_path();
    if (parent.empty())
        parent = ".";
    const std::string folder = parent.string();
    std::error_code error;
    const std::optional<FileStatus> status = statusOf(folder, error);
    if (!status)
        return FileError(folder, error);
    if (status->kind != FileKind::folder)
        return FileError(folder, std::make_error_code(std::errc::not_a_directory));
    if (const std::error_code denied = mayCreateFilesIn(folder))
        return FileError(folder, denied);
    return std::nullopt;
}

std::string resolvedOutputBase(const std::string& output, const std::string& defaultBase) {
    const std::optional<FileStatus> status = output.empty() ? std::nullopt : statusOf(output);
    const bool folder = status && status->kind == FileKind::folder;
    return outputBaseFor(output, folder, defaultBase);
}

} // namespace tarnwick
