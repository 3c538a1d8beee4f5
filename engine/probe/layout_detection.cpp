// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Picks the layout from the first sectors of the image, and a few from its middle.
#include "probe/layout_detection.h"

#include "probe/image_probe.h"
#include "probe/sector_grid.h"

namespace tarnwick {

namespace {
// 16 sectors behind a .DAT file's header.
constexpr std::size_t kHeadBytes = kRiffHeaderSize + 16 * kLayout2352.sectorSize;

const SectorLayout& kRaw = kLayout2352;
const SectorLayout& kWithoutSyncAndHeader = kLayout2336;
} // namespace

const SectorLayout& detectLayout(const std::string& path) {
    const ImageProbe probe = ImageProbe::read(path, kHeadBytes);
    if (probe.isDevice())
        return kWithoutSyncAndHeader;
    const bool rawFromStart = syncEvery(probe, kRaw.sectorSize, 0);
    const bool datFile =
        beginsWithRiffTag(probe) && syncEvery(probe, kRaw.sectorSize, kRiffHeaderSize);
    if (rawFromStart || datFile)
        return kRaw;
    if (subheaderCopiesEvery(probe, kWithoutSyncAndHeader.sectorSize, 0))
        return kWithoutSyncAndHeader;
    return kRaw;
}

} // namespace tarnwick
