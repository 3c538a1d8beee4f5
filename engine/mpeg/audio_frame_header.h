// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What an MPEG audio frame header (11172-3, 13818-3) tells of its stream: version, layer, bit
// rate, sample rate and how the channels are used (karaoke discs carry two at once).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tarnwick {

struct AudioFrameHeader {
    enum class Channels { stereo, jointStereo, dualChannel, mono };
    enum class Version { mpeg1, mpeg2, mpeg25 };
    Version version = Version::mpeg1;
    int layer = 2;      // 1, 2 or 3
    int bitRate = 0;    // kb/s; 0 for the free format
    int sampleRate = 0; // Hz
    Channels channels = Channels::stereo;
    bool operator==(const AudioFrameHeader&) const = default;
};

// The header at bytes[0]; nullopt when the four bytes are no valid header.
std::optional<AudioFrameHeader> parseAudioFrameHeader(std::span<const std::uint8_t> bytes);

// "MPEG-1 Layer II 44100 Hz 224 kb/s stereo", as the log gives it.
std::string audioLabel(const AudioFrameHeader& header);
// "stereo", "joint stereo", "dual channel", "mono".
const char* channelsLabel(AudioFrameHeader::Channels channels);
// "MPEG-1", "MPEG-2", "MPEG-2.5".
const char* versionLabel(AudioFrameHeader::Version version);

} // namespace tarnwick
