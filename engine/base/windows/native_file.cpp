// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// NativeFile over a Windows HANDLE. Handles are opened uninheritable (no security attributes)
// and shared for reading, writing and deleting, as POSIX files are.
#include "base/native_file.h"

#include "base/windows/file_information.h"
#include "base/windows/system_path.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace tarnwick {

namespace {
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The most one ReadFile or WriteFile call moves: its count is 32 bits.
constexpr std::size_t kLargestCall = 1u << 30;

HANDLE handleOf(NativeFile::Handle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

NativeFile opened(const std::string& path, DWORD access, DWORD disposition,
                  std::error_code& error) noexcept {
    error.clear();
    try {
        // Backup semantics let a folder be opened too, so its status says what it is.
        const HANDLE handle =
            CreateFileW(systemPath(path).c_str(), access, kShareAll, nullptr, disposition,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            error = lastSystemError();
            return {};
        }
        return NativeFile(reinterpret_cast<NativeFile::Handle>(handle));
    } catch (...) {
        error = std::make_error_code(std::errc::not_enough_memory);
        return {};
    }
}

// A standard handle that is missing (a program started without a console) is no file.
NativeFile::Handle standardHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE
               ? NativeFile::kNoHandle
               : reinterpret_cast<NativeFile::Handle>(handle);
}

std::int64_t failedCall() noexcept {
    return -static_cast<std::int64_t>(GetLastError());
}

// One slice from offset on: the bytes read, fewer at the end of the file.
std::int64_t readSliceAt(HANDLE handle, IoSlice slice, std::int64_t offset) noexcept {
    std::int64_t total = 0;
    while (slice.size > 0) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
        const DWORD wanted = static_cast<DWORD>(std::min(slice.size, kLargestCall));
        DWORD got = 0;
        if (!ReadFile(handle, slice.data, wanted, &got, &at)) {
            const DWORD reason = GetLastError();
            // Past the end of a file, or a pipe whose writer left: the end.
            if (reason == ERROR_HANDLE_EOF || reason == ERROR_BROKEN_PIPE)
                return total;
            return -static_cast<std::int64_t>(reason);
        }
        if (got == 0)
            return total;
        total += got;
        offset += got;
        slice.data += got;
        slice.size -= got;
    }
    return total;
}
} // namespace

NativeFile NativeFile::openForReading(const std::string& path, std::error_code& error) noexcept {
    return opened(path, GENERIC_READ, OPEN_EXISTING, error);
}

NativeFile NativeFile::openForWriting(const std::string& path, std::error_code& error) noexcept {
    return opened(path, GENERIC_WRITE, OPEN_ALWAYS, error);
}

NativeFile NativeFile::createExclusive(const std::string& path, std::error_code& error) noexcept {
    return opened(path, GENERIC_WRITE, CREATE_NEW, error);
}

NativeFile NativeFile::openStream(const std::string& path, std::error_code& error) noexcept {
    return opened(path, GENERIC_WRITE, OPEN_EXISTING, error);
}

NativeFile NativeFile::standardOutput() noexcept {
    return NativeFile(standardHandle(STD_OUTPUT_HANDLE), false);
}

NativeFile NativeFile::standardError() noexcept {
    return NativeFile(standardHandle(STD_ERROR_HANDLE), false);
}

// ReadFile with an offset on a handle opened for synchronous use reads there and leaves the
// file position after what it read; nothing else of the engine reads by position, so that is
// harmless.
std::int64_t NativeFile::readAt(std::span<const IoSlice> slices,
                                std::int64_t offset) const noexcept {
    std::int64_t total = 0;
    for (const IoSlice slice : slices) {
        const std::int64_t got = readSliceAt(handleOf(handle_), slice, offset + total);
        if (got < 0)
            return got;
        total += got;
        if (static_cast<std::size_t>(got) < slice.size)
            break;
    }
    return total;
}

std::error_code NativeFile::writeAll(std::span<const IoSlice> slices,
                                     std::size_t& written) const noexcept {
    written = 0;
    for (const IoSlice slice : slices) {
        for (std::size_t done = 0; done < slice.size;) {
            const DWORD wanted = static_cast<DWORD>(std::min(slice.size - done, kLargestCall));
            DWORD put = 0;
            if (!WriteFile(handleOf(handle_), slice.data + done, wanted, &put, nullptr))
                return lastSystemError();
            if (put == 0)
                return std::make_error_code(std::errc::no_space_on_device);
            done += put;
            written += put;
        }
    }
    return {};
}

std::optional<FileStatus> NativeFile::status(std::error_code& error) const noexcept {
    return statusOfHandle(handleOf(handle_), error);
}

std::int64_t NativeFile::seekToEnd() const noexcept {
    LARGE_INTEGER end{};
    if (!SetFilePointerEx(handleOf(handle_), LARGE_INTEGER{}, &end, FILE_END))
        return failedCall();
    return end.QuadPart;
}

std::error_code NativeFile::truncate(std::int64_t length) const noexcept {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = length;
    if (!SetFileInformationByHandle(handleOf(handle_), FileEndOfFileInfo, &end, sizeof end))
        return lastSystemError();
    return {};
}

std::error_code NativeFile::sync() const noexcept {
    if (!FlushFileBuffers(handleOf(handle_)))
        return lastSystemError();
    return {};
}

bool NativeFile::isTerminal() const noexcept {
    DWORD mode = 0;
    return isOpen() && GetFileType(handleOf(handle_)) == FILE_TYPE_CHAR &&
           GetConsoleMode(handleOf(handle_), &mode);
}

std::error_code NativeFile::close() noexcept {
    const Handle handle = handle_;
    handle_ = kNoHandle;
    if (handle == kNoHandle || !owned_)
        return {};
    if (!CloseHandle(handleOf(handle)))
        return lastSystemError();
    return {};
}

} // namespace tarnwick
