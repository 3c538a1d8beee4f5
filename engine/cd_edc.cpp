// Table-driven EDC, sixteen bytes a step ("slicing by 16"): fast enough to check every sector
// of a disc while it is copied.
#include "cd_edc.h"

#include <array>
#include <cstring>

namespace tarnwick {

namespace {
// 0x8001801B with its bits reversed, because a reflected CRC shifts bits out least significant
// first.
constexpr std::uint32_t kReflectedPolynomial = 0xD8018001;
constexpr std::size_t kSlices = 16;

using Tables = std::array<std::array<std::uint32_t, 256>, kSlices>;

// t[0][i] is the state after byte i is fed into a zero state. t[k][i] is that state carried
// through k more zero bytes, one table step per byte.
constexpr Tables makeTables() {
    Tables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t edc = i;
        for (int bit = 0; bit < 8; ++bit)
            edc = (edc >> 1) ^ ((edc & 1) ? kReflectedPolynomial : 0);
        t[0][i] = edc;
    }
    for (std::size_t k = 1; k < kSlices; ++k)
        for (std::size_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr Tables kTables = makeTables();

// Assembled byte by byte, so host byte order and alignment do not matter.
std::uint32_t littleEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
} // namespace

std::uint32_t cdEdcBytewise(std::span<const std::uint8_t> bytes, std::uint32_t edc) {
    for (const std::uint8_t b : bytes)
        edc = kTables[0][(edc ^ b) & 0xFF] ^ (edc >> 8);
    return edc;
}

// Each step XORs the state into the first four bytes and looks up all sixteen bytes at once. Byte
// j of the step uses table 15 - j because 15 - j bytes still follow it, so the first byte uses
// kTables[15] and the last uses kTables[0].
std::uint32_t cdEdc(std::span<const std::uint8_t> bytes, std::uint32_t edc) {
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    for (; n >= kSlices; n -= kSlices, p += kSlices) {
        const std::uint32_t a = littleEndian32(p) ^ edc;
        const std::uint32_t b = littleEndian32(p + 4);
        const std::uint32_t c = littleEndian32(p + 8);
        const std::uint32_t d = littleEndian32(p + 12);
        edc = kTables[15][a & 0xFF] ^ kTables[14][(a >> 8) & 0xFF] ^ kTables[13][(a >> 16) & 0xFF] ^
              kTables[12][a >> 24] ^ kTables[11][b & 0xFF] ^ kTables[10][(b >> 8) & 0xFF] ^
              kTables[9][(b >> 16) & 0xFF] ^ kTables[8][b >> 24] ^ kTables[7][c & 0xFF] ^
              kTables[6][(c >> 8) & 0xFF] ^ kTables[5][(c >> 16) & 0xFF] ^ kTables[4][c >> 24] ^
              kTables[3][d & 0xFF] ^ kTables[2][(d >> 8) & 0xFF] ^ kTables[1][(d >> 16) & 0xFF] ^
              kTables[0][d >> 24];
    }
    // The 0 to 15 bytes left go one at a time. For 2052 bytes, 128 steps cover 2048 and the last 4
    // go bytewise.
    return cdEdcBytewise({p, n}, edc);
}

} // namespace tarnwick
