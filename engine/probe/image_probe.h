// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A look at an input without reading it all: its first bytes and a few sectors from its middle.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarnwick {

// A stretch of the input read into memory.
struct ProbeWindow {
    std::int64_t offset = 0;
    std::vector<std::uint8_t> bytes;
    std::int64_t end() const { return offset + static_cast<std::int64_t>(bytes.size()); }
};

class ImageProbe {
  public:
    // Reads the first headBytes of the file (fewer when it is shorter) and, unless the head
    // holds them already, enough bytes from the middle of the file for 16 sectors of any size.
    // A drive (a block device) is opened but not read: its raw sectors do not come through
    // the block device. Throws FileError when the file cannot be opened or read.
    static ImageProbe read(const std::string& path, std::size_t headBytes);

    std::int64_t size() const { return size_; }
    bool isDevice() const { return isDevice_; }
    std::span<const std::uint8_t> head() const;
    // Where sectors are looked at: the start of the file and its middle.
    std::array<std::int64_t, 2> lookouts() const { return {0, size_ / 2}; }
    // The count bytes at offset, when they were read; empty otherwise.
    std::span<const std::uint8_t> bytesAt(std::int64_t offset, std::size_t count) const;

  private:
    std::int64_t size_ = 0;
    bool isDevice_ = false;
    std::vector<ProbeWindow> windows_; // the head first; the middle one may overlap it
};

} // namespace tarnwick
