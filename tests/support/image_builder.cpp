// Synthetic images: enough of a Mode 2 sector for the scan, and a payload that names its sector.
#include "image_builder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tarnwick::testing {

namespace {
void put(Bytes& image, std::size_t at, const Tag& tag) {
    std::copy(tag.begin(), tag.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
}
} // namespace

Bytes buildImage(const SectorLayout& layout, const std::vector<SectorSpec>& sectors,
                 std::size_t tailBytes) {
    const std::size_t s = layout.sectorSize;
    Bytes image(sectors.size() * s + tailBytes, 0x00);
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const std::size_t base = i * s;
        for (std::size_t b = 0; b < kPayloadSize; ++b)
            image[base + layout.payloadAt + b] = static_cast<std::uint8_t>((i * 7 + b) % 251);
        image[base + layout.trackNumberAt] = sectors[i].track;
        if (sectors[i].start)
            put(image, base + layout.startTagAt, StartTag);
        if (sectors[i].end)
            put(image, base + layout.endTagAt, EndTag);
    }
    std::fill(image.end() - static_cast<std::ptrdiff_t>(tailBytes), image.end(), 0xAB);
    return image;
}

Bytes withRiffHeader(const Bytes& sectors) {
    Bytes header(kRiffHeaderSize, 0);
    const char* text = "RIFF\0\0\0\0CDXAfmt ";
    std::memcpy(header.data(), text, 16);
    std::memcpy(header.data() + 36, "data", 4);
    header.insert(header.end(), sectors.begin(), sectors.end());
    return header;
}

Bytes payloadsOf(const SectorLayout& layout, const Bytes& image, const std::vector<int>& indices,
                 std::size_t imageOffset) {
    Bytes joined;
    for (const int i : indices) {
        const auto from = static_cast<std::ptrdiff_t>(
            imageOffset + static_cast<std::size_t>(i) * layout.sectorSize + layout.payloadAt);
        joined.insert(joined.end(), image.begin() + from,
                      image.begin() + from + static_cast<std::ptrdiff_t>(kPayloadSize));
    }
    return joined;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace tarnwick::testing
