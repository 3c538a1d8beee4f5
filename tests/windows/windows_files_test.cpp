// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of the file seam: UTF-8 names reach the system as the same characters, long
// paths open, two spellings of one file are one file, a replaced report is neither hidden nor
// left behind, and failures carry the system's reason.
#include "base/file_status.h"
#include "base/native_file.h"
#include "base/path_ops.h"
#include "base/replacement_file.h"
#include "base/utf8_path.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

using testing::TempDir;

// Reads up to size bytes from offset 0 into one slice and shrinks the text to the count read:
// "sectors" asked with 64 comes back as 7 characters. A negative count, a failed read, yields an
// empty string.
std::string textOf(const NativeFile& file, std::size_t size) {
    std::string text(size, '\0');
    const IoSlice slice{reinterpret_cast<std::uint8_t*>(text.data()), text.size()};
    const std::int64_t got = file.readAt({&slice, 1}, 0);
    text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return text;
}

// createExclusive refuses an existing file, so each test writes only into its fresh TempDir;
// writeAll and close return an error that is empty on success.
void writeNew(const std::string& path, std::string_view text) {
    std::error_code error;
    NativeFile file = NativeFile::createExclusive(path, error);
    ASSERT_TRUE(file) << error.message();
    ASSERT_FALSE(file.writeAll(text));
    ASSERT_FALSE(file.close());
}

// The folder names as UTF-8, and what Windows' wide functions list in it.
std::vector<std::wstring> namesIn(const std::string& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    // The UTF-8 folder goes through utf8Path so the search pattern "folder\*" reaches
    // FindFirstFileW in UTF-16.
    const HANDLE search = FindFirstFileW((utf8Path(folder) / L"*").wstring().c_str(), &found);
    // A folder that cannot be searched gives an empty list, which then differs from any expected
    // name.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// label names the test instance; name is the UTF-8 byte sequence handed to the file seam, and wide
// is the single entry the wide listing must show for it.
struct NameCase {
    const char* label;
    std::string name;
    std::wstring wide; // as Windows lists it
};

class Names : public ::testing::TestWithParam<NameCase> {};

TEST_P(Names, ReachTheSystemAsTheSameCharacters) {
    const NameCase& c = GetParam();
    TempDir dir;
    writeNew(dir / c.name, "sectors");
    // Exactly one entry must appear, spelled as wide gives it, proving no bytes were read in
    // another code page.
    EXPECT_EQ(namesIn(dir.path().string()), std::vector<std::wstring>{c.wide});
    std::error_code error;
    const NativeFile file = NativeFile::openForReading(dir / c.name, error);
    ASSERT_TRUE(file) << error.message();
    EXPECT_EQ(textOf(file, 64), "sectors");
    const std::optional<FileStatus> status = statusOf(dir / c.name);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->kind, FileKind::regular);
    // Seven is the length of "sectors", the text writeNew put there.
    EXPECT_EQ(status->size, 7);
}

// Plain ASCII, characters inside the basic plane, and one outside it, which UTF-16 holds as a
// surrogate pair.
INSTANTIATE_TEST_SUITE_P(Windows, Names,
                         ::testing::Values(NameCase{"Ascii", "disc.bin", L"disc.bin"},
                                           NameCase{"ChineseAndVietnamese",
                                                    "\xe5\x85\x89\xe7\x9b\x98-\xc4\x91\xc4\xa9"
                                                    "a.bin",
                                                    L"\u5149\u76d8-\u0111\u0129a.bin"},
                                           NameCase{"OutsideTheBasicPlane", "\xf0\x9f\x93\x80.bin",
                                                    L"\U0001F4C0.bin"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(LongPaths, OpenBeyondTwoHundredAndSixtyCharacters) {
    TempDir dir;
    std::string folder = dir.path().string();
    // Each level adds 61 characters, a backslash and 60 copies of one letter from 'a' to 'f', so
    // six levels add 366 and "\track1.mpg" 11 more on top of the temporary folder's own path.
    for (int depth = 0; depth < 6; ++depth) {
        folder += "\\" + std::string(60, static_cast<char>('a' + depth));
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + utf8Path(folder).wstring()).c_str(), nullptr));
    }
    const std::string path = folder + "\\track1.mpg";
    ASSERT_GT(path.size(), 400u);
    writeNew(path, "payload");
    std::error_code error;
    const NativeFile file = NativeFile::openForReading(path, error);
    ASSERT_TRUE(file) << error.message();
    EXPECT_EQ(textOf(file, 64), "payload");
    // removeFile returns an empty error on success, and removing the file also shows that deleting
    // works at this depth.
    EXPECT_FALSE(removeFile(path));
}

TEST(Identity, TwoSpellingsOfOneFileAreOneFile) {
    TempDir dir;
    writeNew(dir / "disc.bin", "x");
    writeNew(dir / "other.bin", "x");
    std::string slashed = dir / "disc.bin";
    // The second spelling swaps every backslash for a forward slash; the third adds a "." folder
    // and capitals to the name.
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    const std::optional<FileIdentity> one = identityOf(dir / "disc.bin");
    ASSERT_TRUE(one);
    EXPECT_EQ(identityOf(slashed), one);
    EXPECT_EQ(identityOf(dir.path().string() + "\\.\\DISC.BIN"), one);
    // other.bin holds the same text, so a differing identity shows that identity is not taken from
    // contents.
    EXPECT_NE(identityOf(dir / "other.bin"), one);
}

TEST(Kinds, FolderAndConsoleAreNoRegularFiles) {
    TempDir dir;
    EXPECT_EQ(statusOf(dir.path().string())->kind, FileKind::folder);
    std::error_code error;
    // NUL is the console's null device, reported as a character device rather than a regular file.
    EXPECT_EQ(statusOf("NUL", error)->kind, FileKind::charDevice);
}

// Each failure compares equal to a portable std::errc by equivalence, while the category stays the
// system one, so the Windows error number itself is kept.
TEST(Failures, CarryTheSystemsReason) {
    TempDir dir;
    std::error_code error;
    EXPECT_FALSE(NativeFile::openForReading(dir / "gone.bin", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(error.category(), std::system_category());
    // A path through a folder that does not exist also reports no_such_file_or_directory.
    EXPECT_FALSE(statusOf(dir / "gone\\disc.bin", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    writeNew(dir / "taken.bin", "x");
    EXPECT_FALSE(NativeFile::createExclusive(dir / "taken.bin", error));
    EXPECT_EQ(error, std::errc::file_exists);
    EXPECT_EQ(removeFile(dir / "gone.bin"), std::errc::no_such_file_or_directory);
    // Asking to create files inside a regular file reports not_a_directory; the temporary folder
    // itself yields an empty error.
    EXPECT_EQ(mayCreateFilesIn(dir / "taken.bin"), std::errc::not_a_directory);
    EXPECT_FALSE(mayCreateFilesIn(dir.path().string()));
}

TEST(Reads, ByOffsetIntoSeveralSlicesAndShortAtTheEnd) {
    TempDir dir;
    writeNew(dir / "disc.bin", "0123456789");
    std::error_code error;
    const NativeFile file = NativeFile::openForReading(dir / "disc.bin", error);
    ASSERT_TRUE(file);
    std::string a(3, '.'), b(10, '.');
    const IoSlice slices[] = {{reinterpret_cast<std::uint8_t*>(a.data()), a.size()},
                              {reinterpret_cast<std::uint8_t*>(b.data()), b.size()}};
    // From offset 4 of the ten bytes only six remain: a takes "456", b's first three take "789"
    // and the rest of b keeps its dots.
    EXPECT_EQ(file.readAt(slices, 4), 6);
    EXPECT_EQ(a, "456");
    EXPECT_EQ(b.substr(0, 3), "789");
    // At the end and well past it, readAt returns 0 rather than an error.
    EXPECT_EQ(file.readAt(slices, 10), 0);
    EXPECT_EQ(file.readAt(slices, 50), 0);
}

TEST(Replacement, PutsAVisibleFileInPlaceAndLeavesNothingBehind) {
    TempDir dir;
    writeNew(dir / "report.json", "old");
    {
        ReplacementFile replacement(dir / "report.json");
        ASSERT_FALSE(replacement.file().writeAll(std::string_view("new")));
        ASSERT_FALSE(replacement.file().sync());
        // Written and synced before replaceTarget swaps it in; the scope's end destroys the
        // replacement once it is in place.
        replacement.replaceTarget();
    }
    EXPECT_EQ(namesIn(dir.path().string()), std::vector<std::wstring>{L"report.json"});
    const DWORD attributes = GetFileAttributesW(utf8Path(dir / "report.json").wstring().c_str());
    // The replaced file must not carry the hidden attribute a temporary file might have had.
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    std::error_code error;
    EXPECT_EQ(textOf(NativeFile::openForReading(dir / "report.json", error), 64), "new");
    {
        // Destroyed without replaceTarget: the target keeps "old"'s successor "new", and the
        // half-written temporary must not remain in the folder.
        ReplacementFile abandoned(dir / "report.json");
        ASSERT_FALSE(abandoned.file().writeAll(std::string_view("half")));
    }
    EXPECT_EQ(namesIn(dir.path().string()), std::vector<std::wstring>{L"report.json"});
    EXPECT_EQ(textOf(NativeFile::openForReading(dir / "report.json", error), 64), "new");
}

} // namespace
} // namespace tarnwick
