// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a disc image of one long MPEG run (start sector, filler, end sector) for the benchmark:
// sound Mode 2 Form 2 sectors whose EDCs are all computed, so the damage check does all its work.
#include "disc/cd_edc.h"
#include "disc/sector_check.h"
#include "disc/sector_layout.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    using namespace tarnwick;
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_bench_image OUTPUT MEGABYTES\n");
        return 2;
    }
    const SectorLayout& layout = kLayout2352;
    const long long sectors =
        std::atoll(argv[2]) * 1'000'000 / static_cast<long long>(layout.sectorSize);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<std::uint8_t> sector(layout.sectorSize);
    std::uint32_t state = 2463534242u; // xorshift: payloads that no file system compresses away
    for (long long i = 0; i < sectors; ++i) {
        for (auto& byte : sector) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            byte = static_cast<std::uint8_t>(state);
        }
        static constexpr std::uint8_t kSync[kSyncSize] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
        std::copy(std::begin(kSync), std::end(kSync), sector.begin());
        for (const std::size_t copy : {0u, 4u}) {
            sector[layout.subheaderAt + copy] = 1;
            sector[layout.subheaderAt + copy + 1] = 0;
            sector[layout.subheaderAt + copy + kSubmodeInSubheader] = kSubmodeForm2;
            sector[layout.subheaderAt + copy + 3] = 0;
        }
        sector[layout.payloadAt] = 0; // no stray start, SVCD start or end tags inside the run
        sector[layout.startTagAt()] = 0;
        sector[layout.endTagAt()] = 0xFF;
        if (i == 0)
            std::copy(StartTag.begin(), StartTag.end(), sector.begin() + layout.startTagAt());
        if (i == sectors - 1)
            std::copy(EndTag.begin(), EndTag.end(), sector.begin() + layout.endTagAt());
        const std::uint32_t edc =
            cdEdc(std::span(sector).subspan(layout.subheaderAt, kSubheaderSize + kPayloadSize));
        for (std::size_t b = 0; b < kEdcSize; ++b)
            sector[layout.payloadAt + kPayloadSize + b] = static_cast<std::uint8_t>(edc >> (8 * b));
        if (std::fwrite(sector.data(), 1, sector.size(), out) != sector.size()) {
            std::perror(argv[1]);
            return 1;
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
