// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Start codes are 00 00 01 and a value: memchr finds each 01, and the two bytes before it (or
// the zeros that ended the previous payload) tell whether it is one. Slices and everything else
// are passed over without a look.
#include "mpeg/video_stream_scan.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tarnwick {

namespace {
std::size_t headerBytesOf(std::uint8_t code) {
    switch (code) {
    case kSequenceHeaderCode:
        return kSequenceHeaderBytes;
    case kExtensionCode:
        return kSequenceExtensionBytes;
    case kPictureCode:
        return kPictureHeaderBytes;
    default:
        return 0;
    }
}
} // namespace

void VideoStreamScan::interrupt() {
    zeros_ = 0;
    codeNext_ = false;
    afterSequence_ = false;
    headerWanted_ = 0;
    headerSize_ = 0;
}

void VideoStreamScan::add(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    if (codeNext_ && size > 0) {
        codeNext_ = false;
        startCode(bytes[0]);
        at = 1;
    }
    at += collect(bytes.subspan(at));
    while (at < size) {
        const void* one = std::memchr(bytes.data() + at, 0x01, size - at);
        if (!one)
            break;
        const auto found =
            static_cast<std::size_t>(static_cast<const std::uint8_t*>(one) - bytes.data());
        at = found + 1;
        if (zerosBefore(bytes, found) < 2)
            continue;
        if (at == size) {
            codeNext_ = true;
            break;
        }
        startCode(bytes[at++]);
        at += collect(bytes.subspan(at));
    }
    // The zeros that may begin a start code cut by the end of these bytes.
    if (size >= 2)
        zeros_ = bytes[size - 1] != 0 ? 0 : bytes[size - 2] != 0 ? 1 : 2;
    else if (size == 1)
        zeros_ = bytes[0] != 0 ? 0 : std::min(zeros_ + 1, 2);
}

int VideoStreamScan::zerosBefore(std::span<const std::uint8_t> bytes, std::size_t at) const {
    if (at == 0)
        return zeros_;
    if (bytes[at - 1] != 0)
        return 0;
    if (at == 1)
        return 1 + std::min(zeros_, 1);
    return bytes[at - 2] == 0 ? 2 : 1;
}

void VideoStreamScan::startCode(std::uint8_t code) {
    const bool extensionMayFollow = std::exchange(afterSequence_, false);
    if (code == kExtensionCode && !extensionMayFollow)
        return; // only a sequence extension tells anything here
    code_ = code;
    headerSize_ = 0;
    headerWanted_ = headerBytesOf(code);
}

// Takes the header bytes still wanted from the front of bytes; returns how many it took.
std::size_t VideoStreamScan::collect(std::span<const std::uint8_t> bytes) {
    if (headerWanted_ == 0)
        return 0;
    const std::size_t take = std::min(headerWanted_ - headerSize_, bytes.size());
    std::copy_n(bytes.begin(), take, header_.begin() + static_cast<std::ptrdiff_t>(headerSize_));
    headerSize_ += take;
    if (headerSize_ == headerWanted_)
        headerRead();
    return take;
}

void VideoStreamScan::headerRead() {
    const std::span<const std::uint8_t> header(header_.data(), headerSize_);
    headerWanted_ = 0;
    switch (code_) {
    case kSequenceHeaderCode:
        if (const auto sequence = parseSequenceHeader(header)) {
            afterSequence_ = true;
            if (!facts_.sequence) {
                facts_.sequence = sequence;
                facts_.mpegVersion = 1;
            }
        }
        break;
    case kExtensionCode:
        if (const auto extension = parseSequenceExtension(header);
            extension && facts_.mpegVersion == 1) {
            facts_.mpegVersion = 2;
            facts_.sequence->width |= extension->widthHigh << 12;
            facts_.sequence->height |= extension->heightHigh << 12;
        }
        break;
    case kPictureCode:
        if (parsePictureType(header))
            ++facts_.pictures;
        break;
    default:
        break;
    }
}

} // namespace tarnwick
