// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What one MPEG run holds, as its headers tell it: the picture, how long it plays, where its
// damage and its chapters play.
#pragma once

#include "mpeg/audio_frame_header.h"
#include "mpeg/mpeg_headers.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwick {

// Play time in ticks of the 90 kHz clock MPEG time stamps count.
using PlayTime = std::chrono::duration<std::int64_t, std::ratio<1, kClockHz>>;

// One MPEG audio stream of a run, as its first frame header tells it.
struct AudioStreamFacts {
    std::uint8_t streamId = 0xC0;
    std::optional<AudioFrameHeader> header; // none when no frame header was found
};

struct StreamFacts {
    enum class Kind {
        unknown,   // no video sequence header and no audio time stamps
        video,     // moving pictures
        still,     // one picture: a still or a menu
        audioOnly, // audio time stamps and no video stream
    };
    Kind kind = Kind::unknown;
    int mpegVersion = 0; // of the video: 1 or 2
    unsigned width = 0;
    unsigned height = 0;
    FrameRate frameRate = {};
    // Pictures counted: one is a still. Counting stops at two once time stamps tell the play
    // time; without any it goes on, and the play time is pictures times their length.
    std::int64_t pictures = 0;
    // Video: from the first picture shown to the end of the last, by the video time stamps.
    // Audio only: from the first frame to the end of the last, by the audio time stamps.
    PlayTime playTime{};
    // How far into the run each range of damaged sectors begins to play, in the order met; none
    // for one without time stamps around it. The first is the one the log names.
    std::vector<std::optional<PlayTime>> damageAt = {};
    // Where each entry point inside the run plays, from the run's start.
    std::vector<PlayTime> chapters = {};
    // Every MPEG audio stream met, in the order met: two on a bilingual disc.
    std::vector<AudioStreamFacts> audio = {};
    // Sub-streams of private stream 1 met, as an SVCD carries its subtitles.
    int subtitleStreams = 0;

    std::optional<PlayTime> firstDamageAt() const {
        return damageAt.empty() ? std::nullopt : damageAt.front();
    }
};

} // namespace tarnwick
