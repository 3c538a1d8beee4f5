// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes an image of 3000 runs, each a start and an end sector, to the path given: its log is
// more than a pipe holds, so a scan of it can be stopped while it waits to write a line.
#include "image_builder.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    using namespace tarnwick;
    if (argc != 2) {
        std::fprintf(stderr, "usage: many_runs_image IMAGE\n");
        return 2;
    }
    std::vector<testing::SectorShape> sectors;
    for (int i = 0; i < 3000; ++i) {
        const auto track = static_cast<std::uint8_t>(i % 90 + 1);
        sectors.push_back({.start = true, .track = track});
        sectors.push_back({.end = true, .track = track});
    }
    testing::writeFile(argv[1], testing::buildImage(kLayout2352, sectors));
    return 0;
}
