// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of NativeFile every system shares.
#include "base/native_file.h"

#include <utility>

namespace tarnwick {

NativeFile::NativeFile(NativeFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), owned_(other.owned_) {}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, kNoHandle);
        owned_ = other.owned_;
    }
    return *this;
}

NativeFile::~NativeFile() {
    close();
}

std::error_code NativeFile::writeAll(std::string_view bytes) const noexcept {
    // The system only reads from the slice.
    const IoSlice slice{reinterpret_cast<std::uint8_t*>(const_cast<char*>(bytes.data())),
                        bytes.size()};
    std::size_t written = 0;
    return writeAll({&slice, 1}, written);
}

} // namespace tarnwick
