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

// A file with no name in the report's folder (O_TMPFILE), given one only once it is written and
// synced, so a kill while the report is written leaves nothing behind. Where the file system
// has no unnamed files, a hidden name made with O_EXCL, removed again unless it was renamed into
// place.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& beside) : beside_(beside) {
        // 0666 less the umask, as the .mpg files get.
        fd_.reset(::open(folderOf(beside).c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666));
        if (!fd_ && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            throw FileError::fromErrno(beside);
        for (int attempt = 0; !fd_; ++attempt) {
            path_ = hiddenNameBeside(beside);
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

    // Closes the written file and puts it in place of the file at beside.
    void replaceTarget() {
        if (path_.empty())
            nameUnnamedFile();
        if (::close(fd_.release()) != 0)
            throw FileError::fromErrno(beside_);
        if (::rename(path_.c_str(), beside_.c_str()) != 0)
            throw FileError::fromErrno(beside_);
        path_.clear();
    }

  private:
    void nameUnnamedFile() {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
        for (int attempt = 0; path_.empty(); ++attempt) {
            const std::string name = hiddenNameBeside(beside_);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                path_ = name;
            else if (errno != EEXIST || attempt == 100)
                throw FileError::fromErrno(beside_);
        }
    }

    std::string beside_;
    std::string path_; // empty while the file has no name
    UniqueFd fd_;
};

// Syncs the folder, so the rename itself survives a crash.
void syncFolderOf(const std::string& path) {
    const UniqueFd fd(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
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

namespace {

enum class ReportTarget { newOrRegularFile, stream, other };

// What path names, following a symlink: a pipe or character device is written to as it is, as
// standard output is; a folder, socket or block device is never written over.
ReportTarget reportTargetOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            throw FileError::fromErrno(path);
        return ReportTarget::newOrRegularFile;
    }
    if (S_ISREG(st.st_mode))
        return ReportTarget::newOrRegularFile;
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))
        return ReportTarget::stream;
    return ReportTarget::other;
}

// The file a symlink names, so the report replaces it and the link stays a link.
std::string followedLink(const std::string& path) {
    std::error_code unknown;
    if (!std::filesystem::is_symlink(path, unknown))
        return path;
    const std::filesystem::path target = std::filesystem::canonical(path, unknown);
    return unknown ? path : target.string();
}

void replaceAtomically(const std::string& path, std::string_view text) {
    TemporaryFile temporary(path);
    writeReport(temporary.fd(), path, text);
    if (::fsync(temporary.fd()) != 0)
        throw FileError::fromErrno(path);
    temporary.replaceTarget();
    syncFolderOf(path);
}

void writeToStream(const std::string& path, std::string_view text) {
    const UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd)
        throw FileError::fromErrno(path);
    writeReport(fd.get(), path, text);
}

} // namespace

void saveReport(const std::string& path, std::string_view text,
                const std::vector<std::string>& keep) {
    refuseToReplace(path, keep);
    switch (reportTargetOf(path)) {
    case ReportTarget::newOrRegularFile:
        return replaceAtomically(followedLink(path), text);
    case ReportTarget::stream:
        return writeToStream(path, text);
    case ReportTarget::other:
        throw FileError(path, TarnwickErrc::notAReportTarget);
    }
}

} // namespace tarnwick
