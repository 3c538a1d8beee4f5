// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/mman.h>
#include <unistd.h>

namespace tarnwick::fuzz {

void fail(const std::string& why) {
    std::fprintf(stderr, "invariant broken: %s\n", why.c_str());
    std::abort();
}

// Every caller builds the reason string before the test, so a reason made by concatenation costs
// that work even when the invariant holds.
void check(bool holds, const std::string& why) {
    if (!holds)
        fail(why);
}

// A single write must store every byte: a short write is treated like a failed memfd_create and
// ends the run. An empty input writes zero bytes and passes. The descriptor's offset is left at
// the end of the image, so readers reopen it through path() instead of reading this descriptor.
MemoryFile::MemoryFile(std::span<const std::uint8_t> bytes)
    : file_(::memfd_create("image", MFD_CLOEXEC)) {
    if (!file_ || ::write(static_cast<int>(file_.handle()), bytes.data(), bytes.size()) !=
                      static_cast<ssize_t>(bytes.size()))
        fail("cannot write the memfd");
}

// Slices are filled in order from offset and the copy stops at the image's end, so the result is
// the count of bytes copied. For example, with a 10-byte image, offset 8 and two 4-byte slices,
// the first slice gets 2 bytes, the second starts at 10 and is skipped, and 2 is returned.
std::int64_t MemorySource::readAt(std::span<const IoSlice> vecs, std::int64_t offset) noexcept {
    std::int64_t done = 0;
    for (const IoSlice& vec : vecs) {
        const std::int64_t at = offset + done;
        if (at >= size())
            break;
        const auto n = std::min<std::int64_t>(static_cast<std::int64_t>(vec.size), size() - at);
        std::memcpy(vec.data, bytes_.data() + at, static_cast<std::size_t>(n));
        done += n;
    }
    return done;
}

// mkdtemp replaces the XXXXXX in the string's own buffer, so pattern holds the real name once it
// succeeds.
ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::string pattern = "/dev/shm/" + prefix + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        fail("cannot make the folder " + pattern);
    path_ = pattern;
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Any existing file of that name is truncated. A stream that failed to open also fails the write,
// so the single state check catches both cases.
void ScratchFolder::write(const std::string& name, std::span<const std::uint8_t> bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        fail("cannot write " + name);
}

// A missing or unreadable file yields empty Bytes and reports nothing.
Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keys are matched against entry.path().string(), so they must be spelled as folder joined with
// the file name. Only the top level is listed, and subfolders count as entries too. Each listed
// entry must be expected, and the count must match, so no expected output can be missing.
void checkOutputs(const std::filesystem::path& folder,
                  const std::map<std::string, Bytes>& expected) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        const auto it = expected.find(entry.path().string());
        check(it != expected.end(), "no output beyond the runs logged");
        check(readFile(entry.path()) == it->second, "an output holds its runs' payloads");
    }
    check(files == expected.size(), "every run has its output");
}

// create_directories is called without an error_code and throws if the folder cannot be made.
int makeSeeds(int argc, char** argv, void (*writeSeeds)(const std::string& folder)) {
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    writeSeeds(folder);
    return 0;
}

} // namespace tarnwick::fuzz
