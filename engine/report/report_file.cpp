// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A temporary file in the report's own folder, so the rename stays on one file system and is
// atomic; synced before the rename, so a crash leaves the old report or the whole new one.
#include "report/report_file.h"

#include "base/file_error.h"
#include "base/file_identity.h"
#include "base/unique_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace {

std::optional<FileIdentity> identityOfPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

void refuseToReplace(const std::string& path, const std::vector<std::string>& keep) {
    const std::optional<FileIdentity> target = identityOfPath(path);
    if (!target)
        return;
    for (const std::string& kept : keep)
        if (identityOfPath(kept) == target)
            throw FileError(path, TarnwickErrc::outputIsInput);
}

// Created with O_EXCL under a name no file has, so no other file is ever written to; removed
// again unless it was renamed into place.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& beside) {
        const std::filesystem::path target(beside);
        std::random_device random;
        for (int attempt = 0; !fd_; ++attempt) {
            path_ = (target.parent_path() /
                     ("." + target.filename().string() + "." + std::to_string(random())))
                        .string();
            // 0666 less the umask, as the .mpg files get.
            fd_.reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (!fd_ && (errno != EEXIST || attempt == 100))
                throw FileError::fromErrno(beside);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }

    int fd() const { return fd_.get(); }
    const std::string& path() const { return path_; }
    UniqueFd& descriptor() { return fd_; }
    void keep() { path_.clear(); }

  private:
    std::string path_;
    UniqueFd fd_;
};

// Syncs the folder, so the rename itself survives a crash.
void syncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd || ::fsync(fd.get()) != 0)
        throw FileError::fromErrno(path);
}

} // namespace

void writeReport(int fd, const std::string& name, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            throw FileError::fromErrno(name);
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

void saveReport(const std::string& path, std::string_view text,
                const std::vector<std::string>& keep) {
    refuseToReplace(path, keep);
    TemporaryFile temporary(path);
    writeReport(temporary.fd(), path, text);
    if (::fsync(temporary.fd()) != 0)
        throw FileError::fromErrno(path);
    if (::close(temporary.descriptor().release()) != 0)
        throw FileError::fromErrno(path);
    if (::rename(temporary.path().c_str(), path.c_str()) != 0)
        throw FileError::fromErrno(path);
    temporary.keep();
    syncFolderOf(path);
}

} // namespace tarnwick
