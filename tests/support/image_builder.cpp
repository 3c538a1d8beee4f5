// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Synthetic images: Mode 2 Form 2 sectors as a disc holds them, with a payload that names its
// sector.
#include "image_builder.h"

#include "base/utf8_path.h"
#include "disc/cd_edc.h"
#include "disc/sector_check.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tarnwick::testing {

namespace {
// Copies the range into image from offset at, overwriting what is there; nothing checks bounds, so
// the caller keeps at plus the range's size within the image.
template <typename Range> void put(Bytes& image, std::size_t at, const Range& bytes) {
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
}

// Packs two decimal digits into nibbles, for values below 100: 59 gives 5 * 16 + 9, the byte 0x59.
std::uint8_t bcd(std::size_t value) {
    return static_cast<std::uint8_t>(value / 10 * 16 + value % 10);
}

// Writes a raw sector's 12-byte sync pattern and its 4-byte header: minute, second and frame in
// BCD, then the mode byte.
void putRawHead(Bytes& image, std::size_t base, std::size_t index) {
    image[base] = 0x00;
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(base + 1), 10, 0xFF);
    image[base + 11] = 0x00;
    // Sector index 4500 becomes address 4650, that is 62 seconds of 75 frames, written 01:02:00;
    // index 0 reads 00:02:00.
    const std::size_t address = index + 150; // behind the two-second lead-in
    image[base + 12] = bcd(address / 75 / 60);
    image[base + 13] = bcd(address / 75 % 60);
    image[base + 14] = bcd(address % 75);
    image[base + 15] = 2; // Mode 2
}

// Stores the EDC little-endian in the 4 bytes right behind the Form 2 payload, computed over
// subheader and payload together; notComputed leaves it zero, and wrong flips one bit of the true
// value so a check rejects it.
void putEdc(Bytes& image, std::size_t base, const SectorLayout& layout, Edc edc) {
    const std::span<const std::uint8_t> covered(image.data() + base + layout.subheaderAt,
                                                kSubheaderSize + kPayloadSize);
    std::uint32_t code = edc == Edc::notComputed ? 0 : cdEdc(covered);
    if (edc == Edc::wrong)
        code ^= 0x00010000;
    const std::size_t at = base + layout.payloadAt + kPayloadSize;
    for (int i = 0; i < 4; ++i)
        image[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(code >> (8 * i));
}

// Subheader, 2048 user-data bytes and their EDC; the rest of the sector (its ECC) left zero.
void putForm1Sector(Bytes& image, std::size_t base, const SectorLayout& layout,
                    const SectorShape& wanted) {
    constexpr std::size_t kForm1UserData = 2048;
    // Both subheader copies, four bytes apart, get the same track and submode; without a given
    // submode it falls back to 0x08.
    for (std::size_t copy = 0; copy < 2; ++copy) {
        const std::size_t at = base + layout.subheaderAt + copy * 4;
        image[at] = wanted.track;
        image[at + kSubmodeInSubheader] = wanted.submode.value_or(0x08);
    }
    const std::size_t payload = base + layout.payloadAt;
    put(image, payload, wanted.form1Data);
    // This EDC covers only the subheader and the 2048 user-data bytes and sits right behind them,
    // not behind the 2324-byte Form 2 payload.
    const std::uint32_t code = cdEdc(std::span<const std::uint8_t>(
        image.data() + base + layout.subheaderAt, kSubheaderSize + kForm1UserData));
    for (std::size_t i = 0; i < 4; ++i)
        image[payload + kForm1UserData + i] = static_cast<std::uint8_t>(code >> (8 * i));
}

void putSector(Bytes& image, const SectorLayout& layout, std::size_t index,
               const SectorShape& wanted) {
    // A zeroed sector returns here and keeps the zeros that buildImage filled in.
    const std::size_t base = index * layout.sectorSize;
    if (wanted.zeroed)
        return;
    // Only a layout with room for sync and header ahead of the subheader gets them; a layout whose
    // subheader comes first gets none.
    if (layout.subheaderAt >= kSyncSize + kHeaderSize)
        putRawHead(image, base, index);
    // Form 1 sectors take their own path and get no pattern, tags or Form 2 EDC.
    if (!wanted.form1Data.empty())
        return putForm1Sector(image, base, layout, wanted);
    for (std::size_t copy = 0; copy < 2; ++copy) {
        const std::size_t at = base + layout.subheaderAt + copy * 4;
        image[at] = wanted.track;
        image[at + kSubmodeInSubheader] =
            wanted.submode.value_or(kSubmodeForm2 | (wanted.endOfFile ? kSubmodeEndOfFile : 0));
    }
    const std::size_t payload = base + layout.payloadAt;
    // The pattern never holds a zero byte and shifts by 7 per sector: sector 0 starts 1, 2, 3 and
    // sector 1 starts 8, 9, 10, so an output shows which sectors it holds; it repeats every 251
    // sectors.
    if (!wanted.emptyPayload)
        for (std::size_t b = 0; b < kPayloadSize; ++b)
            image[payload + b] = static_cast<std::uint8_t>((index * 7 + b) % 251 + 1);
    // Later writes go over earlier ones: an explicit payload, cut to the payload size, replaces
    // the pattern's start, then the SVCD start bytes and the tags overwrite that.
    if (!wanted.payload.empty())
        put(image, payload,
            std::span(wanted.payload).first(std::min(wanted.payload.size(), kPayloadSize)));
    if (wanted.svcdStart)
        put(image, payload, svcdStartBytes());
    if (wanted.start)
        put(image, base + layout.startTagAt(), StartTag);
    if (wanted.end)
        put(image, base + layout.endTagAt(), EndTag);
    // The EDC comes last so that it covers every byte written above.
    putEdc(image, base, layout, wanted.edc);
}
} // namespace

Bytes buildImage(const SectorLayout& layout, const std::vector<SectorShape>& sectors,
                 std::size_t tailBytes) {
    Bytes image(sectors.size() * layout.sectorSize + tailBytes, 0x00);
    for (std::size_t i = 0; i < sectors.size(); ++i)
        putSector(image, layout, i, sectors[i]);
    // The partial tail after the last whole sector becomes 0xAB rather than zero, so it stands
    // apart from zeroed sectors; with tailBytes 0 the range is empty.
    std::fill(image.end() - static_cast<std::ptrdiff_t>(tailBytes), image.end(), 0xAB);
    return image;
}

Bytes svcdStartBytes(std::size_t systemHeaderLength, std::uint8_t stuffing) {
    // With the defaults the result is 36 bytes: these 13, the stuffing byte, 6 for the system
    // header's start code and length, 12 filler bytes, and the final 4-byte start code.
    Bytes bytes{0x00, 0x00, 0x01, 0xBA, 0x44, 0x00, 0x04, 0x00, 0x04, 0x01, 0x01, 0x89, 0xC3};
    // The low three bits hold the stuffing count, and that many 0xFF bytes follow.
    bytes.push_back(static_cast<std::uint8_t>(0xF8 | stuffing));
    bytes.insert(bytes.end(), stuffing, 0xFF);
    bytes.insert(bytes.end(),
                 {0x00, 0x00, 0x01, 0xBB, static_cast<std::uint8_t>(systemHeaderLength >> 8),
                  static_cast<std::uint8_t>(systemHeaderLength & 0xFF)});
    bytes.insert(bytes.end(), systemHeaderLength, 0x80);
    bytes.insert(bytes.end(), {0x00, 0x00, 0x01, 0xBE});
    return bytes;
}

Bytes withRiffHeader(const Bytes& sectors) {
    Bytes header(kRiffHeaderSize, 0);
    // Copies 16 bytes, including four embedded zero bytes that leave the RIFF size field zero;
    // apart from "data" at offset 36, the rest of the header stays zero.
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
        // Payload i starts at imageOffset + i * sectorSize + payloadAt; indices may come in any
        // order and may repeat, and the payloads follow that order.
        const auto from = static_cast<std::ptrdiff_t>(
            imageOffset + static_cast<std::size_t>(i) * layout.sectorSize + layout.payloadAt);
        joined.insert(joined.end(), image.begin() + from,
                      image.begin() + from + static_cast<std::ptrdiff_t>(kPayloadSize));
    }
    return joined;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    // trunc empties an existing file; a failed open leaves the stream failed, so the check below
    // catches that as well.
    std::ofstream out(utf8Path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

Bytes readFile(const std::string& path) {
    std::ifstream in(utf8Path(path), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // Reads the whole file; an empty file gives empty Bytes.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace tarnwick::testing
