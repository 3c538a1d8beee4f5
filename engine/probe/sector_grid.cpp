// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Sync patterns and subheaders looked for a few sectors apart, and the sector grid they show.
#include "probe/sector_grid.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace tarnwick {

namespace {
constexpr std::size_t kSectorsPerLookout = 16;
constexpr std::array<std::uint8_t, kSyncSize> kSync{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr std::size_t kForm2Size = kLayout2336.sectorSize;

// Submode bits that say what a sector holds: Form 2, data, audio, video.
constexpr std::uint8_t kContentBits = 0x20 | 0x08 | 0x04 | 0x02;
// Channel numbers of interleaved XA streams run from 0 to 31.
constexpr std::uint8_t kChannels = 32;

enum class Verdict { blank, pass, fail };

bool allZero(std::span<const std::uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

Verdict judgeSync(std::span<const std::uint8_t> field) {
    if (allZero(field))
        return Verdict::blank;
    return std::equal(kSync.begin(), kSync.end(), field.begin()) ? Verdict::pass : Verdict::fail;
}

Verdict judgeSubheader(std::span<const std::uint8_t> field) {
    if (allZero(field))
        return Verdict::blank;
    const auto copy = field.first(4);
    const bool twice = std::equal(copy.begin(), copy.end(), field.begin() + 4);
    const bool sensible = copy[1] < kChannels && (copy[2] & kContentBits) != 0;
    return twice && sensible ? Verdict::pass : Verdict::fail;
}

// Up to 16 sectors from each lookout of the probe on (and after those already looked at),
// period bytes apart from first, that lie whole in the file.
template <typename Judge>
std::vector<Verdict> lookAtSectors(const ImageProbe& probe, std::size_t period, std::int64_t first,
                                   std::size_t fieldSize, Judge judge) {
    std::vector<Verdict> looked;
    const auto step = static_cast<std::int64_t>(period);
    std::int64_t at = first;
    for (const std::int64_t lookout : probe.lookouts()) {
        if (lookout > at)
            at += (lookout - at + step - 1) / step * step;
        for (std::size_t n = 0; n < kSectorsPerLookout && at + step <= probe.size();
             ++n, at += step) {
            const auto field = probe.bytesAt(at, fieldSize);
            if (field.empty())
                break;
            looked.push_back(judge(field));
        }
    }
    return looked;
}

// At least two passes (one in a one-sector file) and three in four of the sectors that are
// not blank.
bool mostPass(const std::vector<Verdict>& looked) {
    const auto count = [&](Verdict v) {
        return static_cast<std::size_t>(std::count(looked.begin(), looked.end(), v));
    };
    const std::size_t passes = count(Verdict::pass);
    const std::size_t fails = count(Verdict::fail);
    return passes > 0 && passes >= std::min<std::size_t>(2, looked.size()) &&
           passes * 4 >= (passes + fails) * 3;
}

SectorGrid rawGrid(const ImageProbe& probe) {
    const auto head = probe.head();
    const auto sync = std::search(head.begin(), head.end(), kSync.begin(), kSync.end());
    if (sync == head.end())
        return {};
    const std::int64_t first = sync - head.begin();
    const auto next = std::search(sync + 1, head.end(), kSync.begin(), kSync.end());
    // The distance to the next sync names a sector length not known here.
    const auto seen = static_cast<std::size_t>(next == head.end() ? 0 : next - sync);
    for (const std::size_t period : {kLayout2352.sectorSize, kRawWithSubchannelSize, seen}) {
        if (period >= kLayout2352.payloadAt && syncEvery(probe, period, first)) {
            const bool riff =
                first == static_cast<std::int64_t>(kRiffHeaderSize) && beginsWithRiffTag(probe);
            return {period, first, true, riff};
        }
    }
    return {};
}

// Sectors from byte 0 on are the image as it lies, blank ones and all. Otherwise whatever
// comes before the first sector that passes in the head, behind the last that failed there, is
// taken for a header of another kind, so a header longer than one sector still gives where the
// sectors begin.
std::int64_t firstForm2SectorAt(const ImageProbe& probe, std::int64_t first) {
    if (first == 0)
        return 0;
    const std::span<const std::uint8_t> head = probe.head();
    std::optional<std::int64_t> firstPass;
    for (auto at = static_cast<std::size_t>(first); at + kSubheaderSize <= head.size();
         at += kForm2Size) {
        const Verdict verdict = judgeSubheader(head.subspan(at, kSubheaderSize));
        if (verdict == Verdict::fail)
            firstPass.reset();
        else if (verdict == Verdict::pass && !firstPass)
            firstPass = static_cast<std::int64_t>(at);
    }
    return firstPass.value_or(first);
}

SectorGrid form2Grid(const ImageProbe& probe) {
    for (std::int64_t first = 0; first < static_cast<std::int64_t>(kForm2Size); ++first) {
        if (subheaderCopiesEvery(probe, kForm2Size, first))
            return {kForm2Size, firstForm2SectorAt(probe, first), false, false};
    }
    return {};
}
} // namespace

bool syncEvery(const ImageProbe& probe, std::size_t period, std::int64_t first) {
    return mostPass(lookAtSectors(probe, period, first, kSyncSize, judgeSync));
}

bool subheaderCopiesEvery(const ImageProbe& probe, std::size_t period, std::int64_t first) {
    return mostPass(lookAtSectors(probe, period, first, kSubheaderSize, judgeSubheader));
}

bool beginsWithRiffTag(const ImageProbe& probe) {
    const auto head = probe.head();
    return head.size() >= RiffTag.size() &&
           std::equal(RiffTag.begin(), RiffTag.end(), head.begin());
}

SectorGrid findSectorGrid(const ImageProbe& probe) {
    if (probe.head().empty())
        return {};
    if (const SectorGrid raw = rawGrid(probe); raw.found())
        return raw;
    return form2Grid(probe);
}

const SectorLayout* layoutReading(const SectorGrid& grid) {
    if (grid.raw && grid.sectorSize == kLayout2352.sectorSize &&
        (grid.firstAt == 0 || grid.behindRiffHeader))
        return &kLayout2352;
    if (!grid.raw && grid.sectorSize == kLayout2336.sectorSize && grid.firstAt == 0)
        return &kLayout2336;
    return nullptr;
}

} // namespace tarnwick
