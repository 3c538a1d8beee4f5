// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One open file of the operating system, closed when it goes out of scope. Every read and write
// of the engine and the command line goes through here, so the retries after an interrupted
// call, short writes and the odd results of the system are handled in one place.
#pragma once

#include "base/file_status.h"
#include "base/io_slice.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace tarnwick {

class NativeFile {
  public:
    // The system's handle: a descriptor on POSIX systems, a HANDLE on Windows; kept as an
    // integer so that no system header is needed here.
    using Handle = std::intptr_t;
    static constexpr Handle kNoHandle = -1;

    NativeFile() = default;
    // Takes ownership of handle.
    explicit NativeFile(Handle handle) noexcept : handle_(handle) {}
    NativeFile(NativeFile&& other) noexcept;
    NativeFile& operator=(NativeFile&& other) noexcept;
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;
    // Closes an owned handle, ignoring errors: close() is the one that reports them.
    ~NativeFile();

    // Each opener returns a file that is not open, with error set to the system's reason,
    // when the system refuses; none of them throws. Files are never inherited by child
    // processes.

    // Read-only, for an input: a FIFO is opened without waiting for a writer (and can then be
    // refused by its status); reads of what was opened block as usual.
    static NativeFile openForReading(const std::string& path, std::error_code& error) noexcept;
    // Write-only, made when missing with the default permissions (0666 less the umask), never
    // truncated on opening: the caller truncates once it knows the file is not its input.
    static NativeFile openForWriting(const std::string& path, std::error_code& error) noexcept;
    // Write-only, made new: std::errc::file_exists when the name is taken.
    static NativeFile createExclusive(const std::string& path, std::error_code& error) noexcept;
    // Write-only, for a pipe or terminal that already exists: nothing is created, and a
    // terminal opened here never becomes the process's controlling terminal.
    static NativeFile openStream(const std::string& path, std::error_code& error) noexcept;

    // The process's standard output and standard error, as files that are never closed here.
    static NativeFile standardOutput() noexcept;
    static NativeFile standardError() noexcept;

    bool isOpen() const noexcept { return handle_ != kNoHandle; }
    explicit operator bool() const noexcept { return isOpen(); }
    Handle handle() const noexcept { return handle_; }

    // Fills slices from offset on, without moving the file's position: the bytes read (fewer
    // at the end of the file, 0 past it), or a negative number whose magnitude is the
    // system's reason in std::system_category(). Interrupted calls are retried. Any number of
    // slices.
    std::int64_t readAt(std::span<const IoSlice> slices, std::int64_t offset) const noexcept;
    // Writes every byte of slices at the file's position, going on after short writes and
    // interrupted calls. written: the bytes that reached the system, also on failure. A write
    // the system takes no byte of fails with std::errc::no_space_on_device.
    std::error_code writeAll(std::span<const IoSlice> slices, std::size_t& written) const noexcept;
    std::error_code writeAll(std::string_view bytes) const noexcept;

    // The status of the open file itself.
    std::optional<FileStatus> status(std::error_code& error) const noexcept;
    // Moves the position to the end and returns it, which is the size also of a block
    // device; negative as readAt() on failure.
    std::int64_t seekToEnd() const noexcept;
    // Cuts the file to length bytes.
    std::error_code truncate(std::int64_t length) const noexcept;
    // Waits until the file's data has reached the disk.
    std::error_code sync() const noexcept;
    // Whether the file is a terminal (a console on Windows).
    bool isTerminal() const noexcept;
    // Closes the file, reporting late write errors (network file systems, quotas). The handle
    // is gone afterwards either way. Closing a file that is not open, or one of the standard
    // streams, does nothing.
    std::error_code close() noexcept;

  private:
    NativeFile(Handle handle, bool owned) noexcept : handle_(handle), owned_(owned) {}

    Handle handle_ = kNoHandle;
    bool owned_ = true;
};

} // namespace tarnwick
