// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks in the order that lets the most telling reason win: what, how laid out, how long.
#include "probe/input_diagnosis.h"

#include "base/file_error.h"
#include "probe/image_probe.h"
#include "probe/sector_grid.h"
#include "probe/sheet_advice.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tarnwick {

namespace {
// Room to find raw sectors behind a header of a few hundred KB.
constexpr std::size_t kHeadBytes = 384 * 1024;

constexpr std::array<std::uint8_t, 4> kPackHeader{0x00, 0x00, 0x01, 0xBA};
// The primary volume descriptor's "CD001" of a 2048-byte image: sector 16, after its type byte.
constexpr std::size_t kIsoIdentifierAt = 16 * 2048 + 1;
constexpr std::string_view kIsoIdentifier = "CD001";

constexpr const char* kNoRun = "no sector of the input starts an MPEG run";

bool holdsAt(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
    return bytes.size() >= at + text.size() &&
           std::equal(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

std::string_view asText(const std::array<std::uint8_t, 4>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// What the file is, whatever its sectors: an MPEG stream, a sheet, a 2048-byte image.
std::optional<std::string> whatItIs(const std::string& path, std::span<const std::uint8_t> head) {
    if (holdsAt(head, 0, asText(kPackHeader)))
        return "it is already an MPEG program stream; no extraction is needed";
    if (auto advice = sheetAdvice(path, head))
        return advice;
    if (holdsAt(head, kIsoIdentifierAt, kIsoIdentifier))
        return "it is an ISO 9660 image of 2048-byte sectors, which cannot hold Video CD "
               "streams; make a raw image (2352 bytes a sector) of the disc instead";
    return std::nullopt;
}

// A header before the sectors: a cue sheet gives where they begin, unless it was the way in.
std::string sectorsBeginLate(const SectorGrid& grid, InputReached reached) {
    const std::string at = std::to_string(grid.firstAt);
    return "its " + std::to_string(grid.sectorSize) + "-byte sectors begin at byte " + at +
           ", not at 0; cut the first " + at + " bytes off" +
           (reached == InputReached::directly ? " (or open its cue sheet)" : "");
}

// How the sectors lie, when that is not how the chosen layout reads them.
std::optional<std::string> howSectorsLie(const ImageProbe& probe, const SectorLayout& chosen,
                                         InputReached reached) {
    const SectorGrid grid = findSectorGrid(probe);
    if (!grid.found())
        return std::nullopt;
    if (const SectorLayout* fits = layoutReading(grid)) {
        if (fits == &chosen)
            return std::nullopt;
        return "its sectors are " + std::to_string(fits->sectorSize) + " bytes long; choose " +
               fits->methodLabel;
    }
    if (grid.sectorSize == kRawWithSubchannelSize)
        return "its sectors are 2448 bytes long (raw with subchannel data), which this tool "
               "does not read";
    if (grid.sectorSize != kLayout2352.sectorSize && grid.sectorSize != kLayout2336.sectorSize)
        return "its sectors are " + std::to_string(grid.sectorSize) +
               " bytes long, which this tool does not read";
    return sectorsBeginLate(grid, reached);
}

std::string diagnose(const std::string& path, const SectorLayout& chosen, InputReached reached) {
    const ImageProbe probe = ImageProbe::read(path, kHeadBytes);
    if (probe.isDevice())
        return kNoRun;
    if (probe.size() == 0)
        return "the input is empty";
    if (auto what = whatItIs(path, probe.head()))
        return *what;
    if (auto lie = howSectorsLie(probe, chosen, reached))
        return *lie;
    if (probe.size() < static_cast<std::int64_t>(chosen.sectorSize))
        return "the input is only " + std::to_string(probe.size()) +
               (probe.size() == 1 ? " byte" : " bytes") + " long, less than one sector of " +
               std::to_string(chosen.sectorSize) + " bytes";
    return kNoRun;
}
} // namespace

std::string whyNothingFound(const std::string& path, const SectorLayout& chosen,
                            InputReached reached) {
    try {
        return diagnose(path, chosen, reached);
    } catch (const FileError& error) {
        return "the input cannot be read (" + error.reason() + ")";
    }
}

} // namespace tarnwick
