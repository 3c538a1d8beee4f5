// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The track mode words of cue sheets and cdrdao TOC files, with their sector sizes.
#include "sheet/track_mode.h"

#include "sheet/sheet_text.h"

#include <algorithm>
#include <array>

namespace tarnwick {

namespace {
struct ModeWord {
    std::string_view word;
    TrackMode mode;
};

constexpr const SectorLayout* kRaw = &kLayout2352;
constexpr const SectorLayout* kWithoutSyncAndHeader = &kLayout2336;

// Mode 1 and Mode 2 Form 1 sectors carry 2048 bytes of file data, never a 2324-byte payload.
constexpr std::array kCueModes{
    ModeWord{"AUDIO", {2352, nullptr}},
    ModeWord{"CDG", {2448, nullptr}},
    ModeWord{"MODE1/2048", {2048, nullptr}},
    ModeWord{"MODE1/2352", {2352, nullptr}},
    ModeWord{"MODE2/2048", {2048, nullptr}},
    ModeWord{"MODE2/2324", {2324, nullptr, true}},
    ModeWord{"MODE2/2336", {2336, kWithoutSyncAndHeader}},
    ModeWord{"MODE2/2352", {2352, kRaw}},
    ModeWord{"CDI/2336", {2336, kWithoutSyncAndHeader}},
    ModeWord{"CDI/2352", {2352, kRaw}},
};

// Here MODE2 and MODE2_FORM_MIX name the 2336-byte form and carry a layout, while MODE0, of the
// same size, has none, so the TOC reader counts a MODE0 track as left out.
constexpr std::array kTocModes{
    ModeWord{"AUDIO", {2352, nullptr}},
    ModeWord{"MODE0", {2336, nullptr}},
    ModeWord{"MODE1", {2048, nullptr}},
    ModeWord{"MODE1_RAW", {2352, nullptr}},
    ModeWord{"MODE2", {2336, kWithoutSyncAndHeader}},
    ModeWord{"MODE2_FORM1", {2048, nullptr}},
    ModeWord{"MODE2_FORM2", {2324, nullptr, true}},
    ModeWord{"MODE2_FORM_MIX", {2336, kWithoutSyncAndHeader}},
    ModeWord{"MODE2_RAW", {2352, kRaw}},
};

// A linear search with sameWord, so case is ignored; the first match wins and its TrackMode is
// returned by value, nullopt when no entry matches.
template <std::size_t N>
std::optional<TrackMode> lookUp(const std::array<ModeWord, N>& modes, std::string_view word) {
    const auto found = std::find_if(modes.begin(), modes.end(),
                                    [&](const ModeWord& m) { return sameWord(m.word, word); });
    if (found == modes.end())
        return std::nullopt;
    return found->mode;
}
} // namespace

// Only CDRWIN spellings match: cueTrackMode("MODE1") and tocTrackMode("MODE1/2048") both give
// nullopt.
std::optional<TrackMode> cueTrackMode(std::string_view word) {
    return lookUp(kCueModes, word);
}

std::optional<TrackMode> tocTrackMode(std::string_view word) {
    return lookUp(kTocModes, word);
}

// Only these two spellings; readTrack then widens the sector, so MODE2_RAW RW takes 2352 + 96 =
// 2448 bytes per sector.
bool isTocSubchannelMode(std::string_view word) {
    return sameWord(word, "RW") || sameWord(word, "RW_RAW");
}

} // namespace tarnwick
