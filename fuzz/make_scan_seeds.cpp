// Writes the scan fuzzer's seed corpus: small images like those of the scan tests, with a mode
// byte.
#include "image_builder.h"

#include <filesystem>
#include <string>

using namespace tarnwick;
using namespace tarnwick::testing;

namespace {
void seed(const std::string& folder, const std::string& name, std::uint8_t mode,
          const Bytes& image) {
    Bytes data{mode};
    data.insert(data.end(), image.begin(), image.end());
    writeFile(folder + "/" + name, data);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    const SectorSpec plain{}, start{.start = true}, end{.end = true};
    const SectorSpec otherTrack{.track = 2}, startOther{.start = true, .track = 2};
    for (const std::uint8_t layout : {0, 1}) {
        const SectorLayout& l = kLayouts[layout];
        const std::string tag = std::to_string(l.sectorSize);
        seed(folder, "run-" + tag, layout, buildImage(l, {plain, start, plain, end, plain}));
        seed(folder, "open-run-" + tag, layout, buildImage(l, {start, plain}, 100));
        seed(folder, "auto-" + tag, layout | 2, buildImage(l, {start, otherTrack, end}));
        seed(folder, "handover-" + tag, layout | 2, buildImage(l, {start, startOther, end}));
        seed(folder, "single-" + tag, layout | 4, buildImage(l, {start, end, start, end}));
        const SectorSpec svcd{.svcdStart = true}, svcdLast{.end = true, .endOfFile = true};
        seed(folder, "svcd-" + tag, layout, buildImage(l, {svcd, plain, svcdLast, svcd, end}));
        const SectorSpec empty{.emptyPayload = true}, zeroed{.zeroed = true};
        seed(folder, "empty-" + tag, layout | 2,
             buildImage(l, {start, empty, plain, empty, empty, otherTrack}));
        seed(folder, "damaged-" + tag, layout | 2,
             buildImage(l, {start, zeroed, {.track = 3, .edc = Edc::wrong}, plain, zeroed}));
    }
    seed(folder, "dat", 4, withRiffHeader(buildImage(kLayouts[0], {start, plain, end})));
    const Bytes dat = withRiffHeader(buildImage(kLayouts[0], {start, end}));
    Bytes joined = dat;
    joined.insert(joined.end(), dat.begin(), dat.end());
    seed(folder, "joined-dat", 6, joined);
    return 0;
}
