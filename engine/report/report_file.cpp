// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A replacement file in the report's own folder, so the rename stays on one file system and is
// atomic; synced before the rename, so a crash leaves the old report or the whole new one.
#include "report/report_file.h"

#include "base/file_error.h"
#include "base/file_status.h"
#include "base/path_ops.h"
#include "base/replacement_file.h"

#include <filesystem>
#include <optional>

namespace tarnwick {

namespace {

void refuseToReplace(const std::string& path, const std::vector<std::string>& keep) {
    const std::optional<FileIdentity> target = identityOf(path);
    if (!target)
        return;
    for (const std::string& kept : keep)
        if (identityOf(kept) == target)
            throw FileError(path, TarnwickErrc::outputIsInput);
}

std::string folderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Syncs the folder, so the rename itself survives a crash.
void syncFolderOf(const std::string& path) {
    if (const std::error_code error = syncFolder(folderOf(path)))
        throw FileError(path, error);
}

} // namespace

void writeReport(const NativeFile& file, const std::string& name, std::string_view text) {
    if (const std::error_code error = file.writeAll(text))
        throw FileError(name, error);
}

namespace {

enum class ReportTarget { newOrRegularFile, stream, other };

// What path names, following a symlink: a pipe or character device is written to as it is, as
// standard output is; a folder, socket or block device is never written over.
ReportTarget reportTargetOf(const std::string& path) {
    std::error_code error;
    const std::optional<FileStatus> status = statusOf(path, error);
    if (!status) {
        if (error != std::errc::no_such_file_or_directory)
            throw FileError(path, error);
        return ReportTarget::newOrRegularFile;
    }
    switch (status->kind) {
    case FileKind::regular:
        return ReportTarget::newOrRegularFile;
    case FileKind::fifo:
    case FileKind::charDevice:
        return ReportTarget::stream;
    default:
        return ReportTarget::other;
    }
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
    ReplacementFile replacement(path);
    writeReport(replacement.file(), path, text);
    if (const std::error_code error = replacement.file().sync())
        throw FileError(path, error);
    replacement.replaceTarget();
    syncFolderOf(path);
}

void writeToStream(const std::string& path, std::string_view text) {
    std::error_code error;
    const NativeFile stream = NativeFile::openStream(path, error);
    if (!stream)
        throw FileError(path, error);
    writeReport(stream, path, text);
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
