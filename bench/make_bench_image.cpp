// Writes a disc image of one long MPEG run (start sector, filler, end sector) for the benchmark.
#include "sector_layout.h"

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
    const SectorLayout& layout = kLayouts[0];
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
        sector[layout.trackNumberAt] = 1;
        sector[layout.startTagAt] = 0; // no stray start or end tags inside the run
        sector[layout.endTagAt] = 0xFF;
        if (i == 0)
            std::copy(StartTag.begin(), StartTag.end(), sector.begin() + layout.startTagAt);
        if (i == sectors - 1)
            std::copy(EndTag.begin(), EndTag.end(), sector.begin() + layout.endTagAt);
        if (std::fwrite(sector.data(), 1, sector.size(), out) != sector.size()) {
            std::perror(argv[1]);
            return 1;
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
