// Tag tests and field access on one sector.
#include "sector_layout.h"

#include <algorithm>
#include <stdexcept>

namespace tarnwick {

namespace {
// Expects the tag to fit in the sector from at onward, since std::equal checks no bounds here.
bool tagAt(Sector sector, std::size_t at, const Tag& tag) {
    return std::equal(tag.begin(), tag.end(), sector.begin() + static_cast<std::ptrdiff_t>(at));
}
} // namespace

// A negative index or one past kLayouts throws out_of_range and never wraps.
const SectorLayout& layoutForMethod(int methodIndex) {
    if (methodIndex < 0 || static_cast<std::size_t>(methodIndex) >= kLayouts.size())
        throw std::out_of_range("no sector layout for this method");
    return kLayouts[static_cast<std::size_t>(methodIndex)];
}

bool hasStartTag(const SectorLayout& layout, Sector sector) {
    return tagAt(sector, layout.startTagAt, StartTag);
}

bool hasEndTag(const SectorLayout& layout, Sector sector) {
    return tagAt(sector, layout.endTagAt, EndTag);
}

// A layout whose skipsRiffHeader is false never reports a RIFF header, whatever the bytes hold.
bool hasRiffHeader(const SectorLayout& layout, Sector sector) {
    return layout.skipsRiffHeader && tagAt(sector, 0, RiffTag);
}

std::uint8_t trackNumber(const SectorLayout& layout, Sector sector) {
    return sector[layout.trackNumberAt];
}

// The payload is always kPayloadSize bytes from payloadAt, so the sector must hold at least that
// much.
std::span<const std::uint8_t> payload(const SectorLayout& layout, Sector sector) {
    return sector.subspan(layout.payloadAt, kPayloadSize);
}

} // namespace tarnwick
