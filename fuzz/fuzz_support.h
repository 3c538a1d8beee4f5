// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzzers share around their targets: how a broken invariant ends the run, where an
// input's image and a scan's outputs live while one input is tried (a memfd, a folder in
// memory, or the image's bytes read in place), and the seed makers' command line.
#pragma once

#include "base/native_file.h"
#include "source/byte_source.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace tarnwick::fuzz {

using Bytes = std::vector<std::uint8_t>;

// A broken invariant aborts, so libFuzzer keeps the input that broke it as a crash.
[[noreturn]] void fail(const std::string& why);
void check(bool holds, const std::string& why);

// An input's image, held in a memfd: libFuzzer tries hundreds of images a second and none of
// them need touch a disk, yet the engine opens the image by a path (/proc/self/fd/N) as it
// opens any image file.
class MemoryFile {
  public:
    explicit MemoryFile(std::span<const std::uint8_t> bytes);
    std::string path() const { return "/proc/self/fd/" + std::to_string(file_.handle()); }

  private:
    NativeFile file_;
};

// An input's image held in memory, read as a scan reads an image file.
class MemorySource : public ByteSource {
  public:
    MemorySource(std::string name, std::span<const std::uint8_t> bytes)
        : name_(std::move(name)), bytes_(bytes) {}
    const std::string& name() const override { return name_; }
    std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    FileIdentity identity() const override { return {0, 0}; }
    std::int64_t readAt(std::span<const IoSlice> vecs, std::int64_t offset) noexcept override;

  private:
    std::string name_;
    std::span<const std::uint8_t> bytes_;
};

// A folder for one input's files (a sheet, its data files, the scan's outputs), made under
// /dev/shm so that the sectors written for every input stay in memory, and removed with this
// object: libFuzzer ends the process without running exit handlers, so nothing may be left for
// later.
class ScratchFolder {
  public:
    // The folder is /dev/shm/<prefix>-XXXXXX.
    explicit ScratchFolder(const std::string& prefix);
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return path_; }
    // Writes a file of the folder whole.
    void write(const std::string& name, std::span<const std::uint8_t> bytes) const;

  private:
    std::filesystem::path path_;
};

Bytes readFile(const std::filesystem::path& path);

// The folder holds exactly the outputs expected, keyed by path, each with its bytes.
void checkOutputs(const std::filesystem::path& folder,
                  const std::map<std::string, Bytes>& expected);

// A seed maker's main: its command line names the one folder its corpus goes to, made here if
// missing, and writeSeeds fills it. Returns 2 when the command line names no single folder.
int makeSeeds(int argc, char** argv, void (*writeSeeds)(const std::string& folder));

} // namespace tarnwick::fuzz
