// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// MPEG audio frame headers as Video CDs, SVCDs and karaoke discs carry them, and bytes that are
// no header.
#include "mpeg/audio_frame_header.h"

#include <gtest/gtest.h>

#include <array>

namespace tarnwick {
namespace {

struct HeaderCase {
    std::array<std::uint8_t, 4> bytes;
    const char* label; // nullptr: no header
};

TEST(AudioFrameHeader, ReadsLayerRatesAndChannels) {
    for (const HeaderCase& c : {
             // A VCD's: Layer II, 224 kb/s, 44.1 kHz, stereo.
             HeaderCase{{0xFF, 0xFD, 0xB0, 0x04}, "MPEG-1 Layer II 44100 Hz 224 kb/s stereo"},
             HeaderCase{{0xFF, 0xFD, 0xB0, 0x44}, "MPEG-1 Layer II 44100 Hz 224 kb/s joint stereo"},
             HeaderCase{{0xFF, 0xFD, 0xB0, 0x80}, "MPEG-1 Layer II 44100 Hz 224 kb/s dual channel"},
             HeaderCase{{0xFF, 0xFD, 0xB0, 0xC0}, "MPEG-1 Layer II 44100 Hz 224 kb/s mono"},
             HeaderCase{{0xFF, 0xFD, 0xE4, 0x00}, "MPEG-1 Layer II 48000 Hz 384 kb/s stereo"},
             HeaderCase{{0xFF, 0xFB, 0x90, 0x00}, "MPEG-1 Layer III 44100 Hz 128 kb/s stereo"},
             HeaderCase{{0xFF, 0xFF, 0x18, 0xC0}, "MPEG-1 Layer I 32000 Hz 32 kb/s mono"},
             HeaderCase{{0xFF, 0xF5, 0x80, 0x00}, "MPEG-2 Layer II 22050 Hz 64 kb/s stereo"},
             HeaderCase{{0xFF, 0xE3, 0x10, 0x00}, "MPEG-2.5 Layer III 11025 Hz 8 kb/s stereo"},
             HeaderCase{{0xFF, 0xFD, 0x00, 0x00}, "MPEG-1 Layer II 44100 Hz free format stereo"},
             HeaderCase{{0xFF, 0xFD, 0xF0, 0x00}, nullptr}, // bit rate index 15
             HeaderCase{{0xFF, 0xFD, 0xBC, 0x00}, nullptr}, // sample rate index 3
             HeaderCase{{0xFF, 0xF9, 0xB0, 0x00}, nullptr}, // layer 0
             HeaderCase{{0xFF, 0xED, 0xB0, 0x00}, nullptr}, // version 1 is reserved
             HeaderCase{{0xFE, 0xFD, 0xB0, 0x00}, nullptr}, // no sync
         }) {
        const auto header = parseAudioFrameHeader(c.bytes);
        SCOPED_TRACE(c.label ? c.label : "no header");
        ASSERT_EQ(header.has_value(), c.label != nullptr);
        if (header) {
            EXPECT_EQ(audioLabel(*header), c.label);
        }
    }
    EXPECT_FALSE(parseAudioFrameHeader(std::array<std::uint8_t, 3>{0xFF, 0xFD, 0xB0}));
}

} // namespace
} // namespace tarnwick
