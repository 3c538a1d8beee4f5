// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an input safely, and scattered reads from it.
#include "source/file_source.h"

#include "base/file_error.h"
#include "base/system_error.h"

namespace tarnwick {

namespace {
std::error_code refusalFor(FileKind kind) {
    if (kind == FileKind::folder)
        return std::make_error_code(std::errc::is_a_directory);
    return make_error_code(TarnwickErrc::notAnImageFile);
}
} // namespace

InputFile openInputFile(const std::string& path) {
    std::error_code error;
    NativeFile file = NativeFile::openForReading(path, error);
    if (!file)
        throw FileError(path, error);
    const std::optional<FileStatus> status = file.status(error);
    if (!status)
        throw FileError(path, error);
    if (status->kind != FileKind::regular && status->kind != FileKind::blockDevice)
        throw FileError(path, refusalFor(status->kind));
    return {std::move(file), *status};
}

FileSource::FileSource(std::string path) : path_(std::move(path)) {
    InputFile input = openInputFile(path_);
    file_ = std::move(input.file);
    identity_ = input.status.identity;
    // Seeking to the end also gives the size of block devices, where the status says 0.
    const std::int64_t end = file_.seekToEnd();
    if (end < 0)
        throw FileError(path_, systemError(static_cast<int>(-end)));
    size_ = end;
}

std::int64_t FileSource::readAt(std::span<const IoSlice> vecs, std::int64_t offset) noexcept {
    return file_.readAt(vecs, offset);
}

} // namespace tarnwick
