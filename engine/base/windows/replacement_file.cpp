// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has no file without a name: the new file gets a hidden one beside the target, made
// exclusively, and loses the hidden mark just before it takes the target's place.
#include "base/replacement_file.h"

#include "base/file_error.h"
#include "base/path_ops.h"
#include "base/windows/system_path.h"

#include <windows.h>

#include <random>

namespace tarnwick {

namespace {
// Split by hand: std::filesystem would read the UTF-8 name in the system's code page.
std::string hiddenNameBeside(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    std::random_device random;
    return path.substr(0, nameAt) + "." + path.substr(nameAt) + "." + std::to_string(random());
}

NativeFile createHidden(const std::string& path, std::error_code& error) {
    const HANDLE handle = CreateFileW(systemPath(path).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = lastSystemError();
        return {};
    }
    error.clear();
    return NativeFile(reinterpret_cast<NativeFile::Handle>(handle));
}
} // namespace

ReplacementFile::ReplacementFile(std::string target) : target_(std::move(target)) {
    for (int attempt = 0; !file_; ++attempt) {
        path_ = hiddenNameBeside(target_);
        std::error_code error;
        file_ = createHidden(path_, error);
        if (!file_ && (error != std::errc::file_exists || attempt == 100)) {
            path_.clear();
            throw FileError(target_, error);
        }
    }
}

ReplacementFile::~ReplacementFile() {
    if (path_.empty())
        return;
    file_.close();
    removeFile(path_);
}

void ReplacementFile::replaceTarget() {
    if (const std::error_code error = file_.close())
        throw FileError(target_, error);
    // The hidden mark would go with the file into the target's place.
    if (!SetFileAttributesW(systemPath(path_).c_str(), FILE_ATTRIBUTE_NORMAL))
        throw FileError(target_, lastSystemError());
    if (const std::error_code error = renameReplacing(path_, target_))
        throw FileError(target_, error);
    path_.clear();
}

} // namespace tarnwick
