// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The bit rate tables of 11172-3 2.4.2.3 and 13818-3 2.4.2.3, by version and layer.
#include "mpeg/audio_frame_header.h"

#include <array>

namespace tarnwick {

namespace {
using RateRow = std::array<std::uint16_t, 15>;
// Bit rates in kb/s for rate indexes 0 to 14; index 0 is the free format, and the parser rejects
// index 15 before any lookup.
constexpr RateRow kMpeg1Layer1{0,   32,  64,  96,  128, 160, 192, 224,
                               256, 288, 320, 352, 384, 416, 448};
constexpr RateRow kMpeg1Layer2{0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
constexpr RateRow kMpeg1Layer3{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr RateRow kMpeg2Layer1{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256};
constexpr RateRow kMpeg2Layers23{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
// Sample rates by the two-bit index; MPEG-2 halves them and MPEG-2.5 quarters them, so index 1
// gives 48000, 24000 or 12000 Hz.
constexpr std::array<int, 3> kMpeg1SampleRates{44100, 48000, 32000};

// MPEG-2 and MPEG-2.5 share their rows, and their Layers II and III share a single row; layer here
// is the decoded 1 to 3, not the raw field.
const RateRow& ratesFor(AudioFrameHeader::Version version, int layer) {
    if (version == AudioFrameHeader::Version::mpeg1)
        return layer == 1 ? kMpeg1Layer1 : layer == 2 ? kMpeg1Layer2 : kMpeg1Layer3;
    return layer == 1 ? kMpeg2Layer1 : kMpeg2Layers23;
}
} // namespace

std::optional<AudioFrameHeader> parseAudioFrameHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const unsigned version = (bytes[1] >> 3) & 0x03; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const unsigned layer = (bytes[1] >> 1) & 0x03;   // 3 I, 2 II, 1 III
    const unsigned rateIndex = bytes[2] >> 4;
    const unsigned sampleIndex = (bytes[2] >> 2) & 0x03;
    // Version field 1, layer field 0 and sample index 3 are reserved, and rate index 15 is
    // forbidden, so each of them rejects the header.
    if (version == 1 || layer == 0 || rateIndex == 0x0F || sampleIndex == 3)
        return std::nullopt;
    AudioFrameHeader header;
    header.version = version == 3   ? AudioFrameHeader::Version::mpeg1
                     : version == 2 ? AudioFrameHeader::Version::mpeg2
                                    : AudioFrameHeader::Version::mpeg25;
    header.layer = 4 - static_cast<int>(layer);
    header.bitRate = ratesFor(header.version, header.layer)[rateIndex];
    header.sampleRate = kMpeg1SampleRates[sampleIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
    // The mode in the top two bits of the fourth byte maps 0 to 3 onto the enum's declared order.
    header.channels = static_cast<AudioFrameHeader::Channels>(bytes[3] >> 6);
    return header;
}

const char* channelsLabel(AudioFrameHeader::Channels channels) {
    switch (channels) {
    case AudioFrameHeader::Channels::stereo:
        return "stereo";
    case AudioFrameHeader::Channels::jointStereo:
        return "joint stereo";
    case AudioFrameHeader::Channels::dualChannel:
        return "dual channel";
    case AudioFrameHeader::Channels::mono:
        // Mono leaves the switch and falls through to the "mono" below, as does any value outside
        // the four cases.
        break;
    }
    return "mono";
}

const char* versionLabel(AudioFrameHeader::Version version) {
    switch (version) {
    case AudioFrameHeader::Version::mpeg1:
        return "MPEG-1";
    case AudioFrameHeader::Version::mpeg2:
        return "MPEG-2";
    case AudioFrameHeader::Version::mpeg25:
        break;
    }
    return "MPEG-2.5";
}

std::string audioLabel(const AudioFrameHeader& header) {
    static constexpr std::array<const char*, 3> kLayers{"I", "II", "III"};
    std::string label = std::string(versionLabel(header.version)) + " Layer " +
                        kLayers[static_cast<std::size_t>(header.layer - 1)] + " " +
                        std::to_string(header.sampleRate) + " Hz ";
    // MPEG-1 Layer II at 44100 Hz with rate index 11 in stereo reads "MPEG-1 Layer II 44100 Hz 224
    // kb/s stereo"; a bit rate of 0 reads "free format" instead.
    label += header.bitRate > 0 ? std::to_string(header.bitRate) + " kb/s " : "free format ";
    return label + channelsLabel(header.channels);
}

} // namespace tarnwick
