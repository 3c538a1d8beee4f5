// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the scan fuzzer's seed corpus: small images like those of the scan tests, with a mode
// byte.
#include "fuzz_support.h"
#include "image_builder.h"
#include "mpeg_stream_builder.h"

#include <string>

using namespace tarnwick;
using namespace tarnwick::testing;

namespace {
// A track's first sector: pack and system headers, then a padding packet filling the user data;
// on a VCD the start tag stands at its place.
Bytes startPayload(bool mpeg2) {
    Bytes payload = mpeg2 ? mpeg2PackHeader(0) : mpeg1PackHeader(0);
    const Bytes system = systemHeader(9);
    payload.insert(payload.end(), system.begin(), system.end());
    const Bytes padding = paddingPacket(kPayloadSize - payload.size());
    payload.insert(payload.end(), padding.begin(), padding.end());
    if (!mpeg2)
        payload[kStartTagInPayload + 3] = 0x0F;
    return payload;
}

// Sectors of a short program stream: a few pictures and audio frames, muxed one pack a sector,
// behind a VCD or SVCD start sector; the last ends with the end code.
std::vector<SectorShape> mpegRun(bool mpeg2, int pictures, int audioFrames) {
    const VideoShape video{.mpeg2 = mpeg2, .pictures = pictures, .pictureSize = 1500};
    std::vector<SectorShape> sectors{{.payload = startPayload(mpeg2)}};
    for (Bytes& payload :
         muxedPayloads(videoUnits(video), audioUnits(audioFrames, video.firstPts), "VVA", mpeg2))
        sectors.push_back({.payload = std::move(payload)});
    sectors.back().end = true;
    return sectors;
}

void seed(const std::string& folder, const std::string& name, std::uint8_t mode,
          const Bytes& image) {
    Bytes data{mode};
    data.insert(data.end(), image.begin(), image.end());
    writeFile(folder + "/" + name, data);
}

void writeSeeds(const std::string& folder) {
    const SectorShape plain{}, start{.start = true}, end{.end = true};
    const SectorShape otherTrack{.track = 2}, startOther{.start = true, .track = 2};
    for (const std::uint8_t layout : {0, 1}) {
        const SectorLayout& l = kLayouts[layout];
        const std::string tag = std::to_string(l.sectorSize);
        seed(folder, "run-" + tag, layout, buildImage(l, {plain, start, plain, end, plain}));
        seed(folder, "open-run-" + tag, layout, buildImage(l, {start, plain}, 100));
        seed(folder, "auto-" + tag, layout | 2, buildImage(l, {start, otherTrack, end}));
        seed(folder, "handover-" + tag, layout | 2, buildImage(l, {start, startOther, end}));
        seed(folder, "single-" + tag, layout | 4, buildImage(l, {start, end, start, end}));
        const SectorShape svcd{.svcdStart = true}, svcdLast{.end = true, .endOfFile = true};
        seed(folder, "svcd-" + tag, layout, buildImage(l, {svcd, plain, svcdLast, svcd, end}));
        const SectorShape empty{.emptyPayload = true}, zeroed{.zeroed = true};
        seed(folder, "empty-" + tag, layout | 2,
             buildImage(l, {start, empty, plain, empty, empty, otherTrack}));
        seed(folder, "damaged-" + tag, layout | 2,
             buildImage(l, {start, zeroed, {.track = 3, .edc = Edc::wrong}, plain, zeroed}));
    }
    seed(folder, "dat", 4, withRiffHeader(buildImage(kLayout2352, {start, plain, end})));
    // Runs whose user data is MPEG, so the header reader is fed what it is made for.
    seed(folder, "mpeg1-2352", 0, buildImage(kLayout2352, mpegRun(false, 6, 4)));
    seed(folder, "mpeg2-2336", 1, buildImage(kLayout2336, mpegRun(true, 6, 4)));
    seed(folder, "still-2352", 0, buildImage(kLayout2352, mpegRun(false, 1, 0)));
    seed(folder, "audio-2352", 2, buildImage(kLayout2352, mpegRun(false, 0, 12)));
    std::vector<SectorShape> damaged = mpegRun(false, 6, 4);
    damaged[2].zeroed = true;
    seed(folder, "mpeg1-damaged-2352", 0, buildImage(kLayout2352, damaged));
    const Bytes dat = withRiffHeader(buildImage(kLayout2352, {start, end}));
    Bytes joined = dat;
    joined.insert(joined.end(), dat.begin(), dat.end());
    seed(folder, "joined-dat", 6, joined);
}
} // namespace

int main(int argc, char** argv) {
    return fuzz::makeSeeds(argc, argv, writeSeeds);
}
