// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the head and a middle stretch of an input with positional reads, every result checked.
#include "probe/image_probe.h"

#include "base/file_error.h"
#include "base/system_error.h"
#include "source/file_source.h"

#include <algorithm>

namespace tarnwick {

namespace {
// 16 sectors of the longest layout looked for (raw with subchannel data), and one more for
// the sector the stretch begins inside.
constexpr std::size_t kMiddleBytes = 17 * 2448;

ProbeWindow readWindow(const NativeFile& file, const std::string& path, std::int64_t offset,
                       std::size_t count) {
    ProbeWindow window{offset, std::vector<std::uint8_t>(count)};
    std::size_t done = 0;
    while (done < count) {
        const IoSlice rest{window.bytes.data() + done, count - done};
        const std::int64_t n = file.readAt({&rest, 1}, offset + static_cast<std::int64_t>(done));
        if (n < 0)
            throw FileError(path, systemError(static_cast<int>(-n)));
        if (n == 0)
            break; // the file shrank since its size was taken
        done += static_cast<std::size_t>(n);
    }
    window.bytes.resize(done);
    return window;
}
} // namespace

ImageProbe ImageProbe::read(const std::string& path, std::size_t headBytes) {
    const InputFile input = openInputFile(path);

    ImageProbe probe;
    probe.isDevice_ = input.status.kind == FileKind::blockDevice;
    if (probe.isDevice_)
        return probe;
    probe.size_ = input.status.size;

    const auto size = static_cast<std::size_t>(probe.size_);
    probe.windows_.push_back(readWindow(input.file, path, 0, std::min(headBytes, size)));
    const std::int64_t middle = probe.lookouts()[1];
    const std::size_t middleBytes = std::min(kMiddleBytes, size - static_cast<std::size_t>(middle));
    if (middle + static_cast<std::int64_t>(middleBytes) > probe.windows_.front().end())
        probe.windows_.push_back(readWindow(input.file, path, middle, middleBytes));
    return probe;
}

std::span<const std::uint8_t> ImageProbe::head() const {
    if (windows_.empty())
        return {};
    return windows_.front().bytes;
}

std::span<const std::uint8_t> ImageProbe::bytesAt(std::int64_t offset, std::size_t count) const {
    for (const ProbeWindow& window : windows_) {
        if (offset >= window.offset && offset + static_cast<std::int64_t>(count) <= window.end())
            return std::span(window.bytes)
                .subspan(static_cast<std::size_t>(offset - window.offset), count);
    }
    return {};
}

} // namespace tarnwick
