// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's files as the engine sees them: every byte of any number of slices reaches the
// file and comes back, names are told apart by kind and identity, and a replacement leaves the
// old file or the whole new one and nothing beside it.
#include "base/file_error.h"
#include "base/file_status.h"
#include "base/native_file.h"
#include "base/replacement_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tarnwick {
namespace {

using testing::TempDir;

// The temporary stream is flushed and closed at the end of this statement, so the whole text is on
// disk before the next line of a test reads or opens the file.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Reads every byte in binary mode; a file that cannot be opened yields an empty string.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The directory iterator gives names in no set order, so callers compare only against single-name
// lists.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Slices of 1 to 7 bytes, now and then an empty one, cut from bytes one after the other.
std::vector<IoSlice> slicesOf(std::vector<std::uint8_t>& bytes, std::size_t count) {
    std::vector<IoSlice> slices;
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // i % 7 runs 0 to 6, giving sizes 1, 2, 3, 0, 5, 6, 7 over and over: 24 bytes per seven
        // slices, never more than 7 per slice, so count * 7 bytes always hold them.
        const std::size_t size = i % 7 == 3 ? 0 : i % 7 + 1;
        // Each slice points into the caller's vector, so that vector must stay alive and must not
        // reallocate while the slices are used.
        slices.push_back({bytes.data() + at, size});
        at += size;
    }
    return slices;
}

TEST(NativeFile, EveryByteOfAnyNumberOfSlicesIsWrittenAndReadBack) {
    // Beyond 1024 slices the system takes them in more than one call.
    for (const std::size_t count :
         {std::size_t{1}, std::size_t{1024}, std::size_t{1025}, std::size_t{3001}}) {
        // A fresh folder for each count, so createExclusive always finds no "f" there.
        const TempDir dir;
        std::vector<std::uint8_t> bytes(count * 7);
        // The uint8_t counter wraps past 255 to 0, so neighbouring bytes differ and any slice
        // landing in the wrong place changes the comparison.
        std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
        const std::vector<IoSlice> out = slicesOf(bytes, count);
        // For 1024 slices: 146 full cycles of 24 bytes plus slices of 1 and 2 bytes, so 3507.
        const std::size_t total =
            std::accumulate(out.begin(), out.end(), std::size_t{0},
                            [](std::size_t sum, const IoSlice& s) { return sum + s.size; });
        std::error_code error;
        NativeFile file = NativeFile::createExclusive(dir / "f", error);
        ASSERT_TRUE(file) << error.message();
        std::size_t written = 0;
        // writeAll reports an error value, so false means success; written must still come back as
        // the sum of all slice sizes.
        ASSERT_FALSE(file.writeAll(out, written)) << count;
        EXPECT_EQ(written, total) << count;
        ASSERT_FALSE(file.close()) << count;

        const NativeFile in = NativeFile::openForReading(dir / "f", error);
        ASSERT_TRUE(in) << error.message();
        // The read-back buffer is zeroed and cut into slices of the same sizes, so each byte
        // should return to the place it was written from.
        std::vector<std::uint8_t> back(bytes.size(), 0);
        std::vector<IoSlice> into = slicesOf(back, count);
        std::span<IoSlice> rest(into);
        std::int64_t got = 0;
        // readAt may fill fewer bytes than asked, so the loop reads again from offset got. The
        // remaining span is moved past the n bytes already read, and a return of 0 or less fails
        // the test instead of looping forever.
        while (got < static_cast<std::int64_t>(total)) {
            const std::int64_t n = in.readAt(rest, got);
            ASSERT_GT(n, 0) << count << " at " << got;
            got += n;
            advance(rest, static_cast<std::size_t>(n));
        }
        EXPECT_EQ(got, static_cast<std::int64_t>(total));
        // Both vectors are cut to total because the bytes past the last slice were never written;
        // back still holds zeros there while bytes does not.
        bytes.resize(total);
        back.resize(total);
        EXPECT_EQ(back, bytes) << count;
        const IoSlice past{back.data(), 1};
        // A one-byte read at the end-of-file offset must return 0.
        EXPECT_EQ(in.readAt({&past, 1}, got), 0);
    }
}

TEST(NativeFile, OpenersKeepWhatIsThereUnlessToldToMakeItNew) {
    const TempDir dir;
    writeText(dir / "kept", "old");
    std::error_code error;
    // createExclusive refuses a name that already exists and reports file_exists.
    EXPECT_FALSE(NativeFile::createExclusive(dir / "kept", error));
    EXPECT_EQ(error, std::errc::file_exists);
    // Opened for writing, nothing is cut until the caller truncates.
    NativeFile file = NativeFile::openForWriting(dir / "kept", error);
    ASSERT_TRUE(file) << error.message();
    const std::optional<FileStatus> status = file.status(error);
    ASSERT_TRUE(status) << error.message();
    EXPECT_EQ(status->kind, FileKind::regular);
    EXPECT_EQ(status->size, 3);
    // seekToEnd returns the new offset, 3 for "old", so the next write appends and the file
    // becomes "older".
    EXPECT_EQ(file.seekToEnd(), 3);
    ASSERT_FALSE(file.writeAll("er"));
    ASSERT_FALSE(file.close());
    EXPECT_EQ(contentsOf(dir / "kept"), "older");
    // Opening a missing file for reading gives an empty handle and no_such_file_or_directory.
    EXPECT_FALSE(NativeFile::openForReading(dir / "missing", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST(FileStatus, NamesAreToldApartByKindAndIdentity) {
    const TempDir dir;
    writeText(dir / "a", "12345");
    writeText(dir / "b", "12345");
    // The hard link shares a's identity. b has the same contents and size but is a different file.
    std::filesystem::create_hard_link(dir / "a", dir / "a2");
    std::filesystem::create_directory(dir / "sub");
    const std::optional<FileStatus> a = statusOf(dir / "a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->kind, FileKind::regular);
    EXPECT_EQ(a->size, 5);
    EXPECT_EQ(identityOf(dir / "a2"), a->identity);
    EXPECT_NE(identityOf(dir / "b"), a->identity);
    EXPECT_EQ(statusOf(dir / "sub")->kind, FileKind::folder);
    std::error_code error;
    // The error_code overload returns an empty optional, while existingStatusOf throws a FileError
    // that carries the path and the code.
    EXPECT_FALSE(statusOf(dir / "none", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    try {
        existingStatusOf(dir / "none");
        // Reached only if no exception was thrown.
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& failure) {
        EXPECT_EQ(failure.path(), dir / "none");
        EXPECT_EQ(failure.code(), std::errc::no_such_file_or_directory);
    }
}

#ifndef _WIN32
TEST(FileStatus, PipesAndDevicesAreOpenedWithoutWaitingAndToldApart) {
    const TempDir dir;
    // A named pipe with no process on the other end.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::error_code error;
    // No writer ever comes: the open returns at once all the same.
    const NativeFile fifo = NativeFile::openForReading(dir / "fifo", error);
    ASSERT_TRUE(fifo) << error.message();
    EXPECT_EQ(fifo.status(error)->kind, FileKind::fifo);
    // The pipe and /dev/null are told apart by kind, and the device is not taken for a terminal.
    EXPECT_EQ(statusOf("/dev/null")->kind, FileKind::charDevice);
    EXPECT_FALSE(NativeFile::openStream("/dev/null", error).isTerminal());
}
#endif

TEST(ReplacementFile, TheTargetIsTheOldFileOrTheWholeNewOneAndNothingIsLeftBeside) {
    const TempDir dir;
    writeText(dir / "report.json", "old");
    {
        // Destroyed without replaceTarget: the target keeps "old", and the name listing shows no
        // temporary file left in the folder.
        const ReplacementFile abandoned(dir / "report.json");
        ASSERT_FALSE(abandoned.file().writeAll("half"));
    }
    EXPECT_EQ(contentsOf(dir / "report.json"), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"report.json"});
    {
        ReplacementFile replacement(dir / "report.json");
        ASSERT_FALSE(replacement.file().writeAll("new and whole"));
        ASSERT_FALSE(replacement.file().sync());
        // Only after the write and sync does replaceTarget put the whole new contents in place;
        // again no other name is left behind.
        replacement.replaceTarget();
    }
    EXPECT_EQ(contentsOf(dir / "report.json"), "new and whole");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"report.json"});
}

TEST(ReplacementFile, AFolderThatIsNotThereIsNamedByTheTarget) {
    const TempDir dir;
    try {
        // The constructor throws when the target's folder is missing, and the error names the
        // target path.
        const ReplacementFile replacement(dir / "none/report.json");
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& failure) {
        EXPECT_EQ(failure.path(), dir / "none/report.json");
        EXPECT_EQ(failure.code(), std::errc::no_such_file_or_directory);
    }
}

} // namespace
} // namespace tarnwick
