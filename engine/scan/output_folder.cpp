// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A missing or read-only folder is found before a scan of minutes, not at its first run.
#include "scan/output_folder.h"

#include "scan/output_names.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

std::optional<FileError> outputFolderProblem(const std::string& outputBase) {
    // A base without any "/" lies in the current folder; "/x" has "/" as its parent.
    std::filesystem::path parent = std::filesystem::path(outputBase).parent_path();
    if (parent.empty())
        parent = ".";
    const std::string folder = parent.string();
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return FileError::fromErrno(folder);
    if (!S_ISDIR(st.st_mode))
        return FileError(folder, std::make_error_code(std::errc::not_a_directory));
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return FileError::fromErrno(folder);
    return std::nullopt;
}

std::string resolvedOutputBase(const std::string& output, const std::string& defaultBase) {
    struct stat st {};
    const bool folder = !output.empty() && ::stat(output.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return outputBaseFor(output, folder, defaultBase);
}

} // namespace tarnwick
