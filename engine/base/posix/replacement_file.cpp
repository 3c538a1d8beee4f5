// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A file with no name in the target's folder (O_TMPFILE), linked in only once it is written,
// or where the file system has no unnamed files, a hidden name made with O_EXCL.
#include "base/replacement_file.h"

#include "base/file_error.h"
#include "base/path_ops.h"
#include "base/posix/errno_code.h"

#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace tarnwick {

namespace {
constexpr int kNameAttempts = 100;

std::string folderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string hiddenNameBeside(const std::string& path) {
    const std::filesystem::path target(path);
    std::random_device random;
    return (target.parent_path() /
            ("." + target.filename().string() + "." + std::to_string(random())))
        .string();
}

// Where the file system has no unnamed files, open() says one of these.
bool noUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}
} // namespace

ReplacementFile::ReplacementFile(std::string target) : target_(std::move(target)) {
    // 0666 less the umask, as the .mpg files get.
    const int unnamed = ::open(folderOf(target_).c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
    if (unnamed < 0 && !noUnnamedFiles(errno))
        throw FileError(target_, posix::lastError());
    if (unnamed >= 0)
        file_ = NativeFile(unnamed);
    for (int attempt = 0; !file_; ++attempt) {
        path_ = hiddenNameBeside(target_);
        std::error_code error;
        file_ = NativeFile::createExclusive(path_, error);
        if (!file_ && (error != std::errc::file_exists || attempt == kNameAttempts))
            throw FileError(target_, error);
    }
}

ReplacementFile::~ReplacementFile() {
    if (!path_.empty())
        removeFile(path_);
}

void ReplacementFile::replaceTarget() {
    if (path_.empty())
        giveName();
    if (const std::error_code error = file_.close())
        throw FileError(target_, error);
    if (const std::error_code error = renameReplacing(path_, target_))
        throw FileError(target_, error);
    path_.clear();
}

void ReplacementFile::giveName() {
    const std::string self = "/proc/self/fd/" + std::to_string(file_.handle());
    for (int attempt = 0; path_.empty(); ++attempt) {
        const std::string name = hiddenNameBeside(target_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            path_ = name;
        else if (errno != EEXIST || attempt == kNameAttempts)
            throw FileError(target_, posix::lastError());
    }
}

} // namespace tarnwick
