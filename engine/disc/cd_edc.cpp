// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The EDC at the speed of the copy: carry-less multiplication folds 256 or 64 bytes a step
// where the processor has it (VPCLMULQDQ, PCLMULQDQ), a table takes sixteen bytes a step
// elsewhere and for the last bytes.
#include "disc/cd_edc.h"

#include <algorithm>
#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tarnwick {

namespace {
constexpr std::uint32_t kPolynomial = 0x8001801B;
constexpr std::uint32_t kReflectedPolynomial = 0xD8018001;
constexpr std::size_t kSlices = 16;

using Tables = std::array<std::array<std::uint32_t, 256>, kSlices>;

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

std::uint32_t littleEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t tableEdc(const std::uint8_t* p, std::size_t n, std::uint32_t edc) {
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
    return cdEdcBytewise({p, n}, edc);
}

#if defined(__x86_64__)
// x^e mod P, bit-reflected and shifted as a reflected carry-less product needs it: the
// constant that moves 64 bits of the message `e` bits further on.
constexpr std::uint64_t foldConstant(int e) {
    std::uint32_t r = 1;
    for (int i = 0; i < e; ++i)
        r = (r << 1) ^ ((r & 0x80000000u) ? kPolynomial : 0);
    std::uint32_t reflected = 0;
    for (int i = 0; i < 32; ++i)
        if (r & (1u << i))
            reflected |= 1u << (31 - i);
    return static_cast<std::uint64_t>(reflected) << 1;
}

// Four lanes of 128 bits fold over 512 bits; one lane over 128.
constexpr std::uint64_t kFold512Low = foldConstant(512 + 32);
constexpr std::uint64_t kFold512High = foldConstant(512 - 32);
constexpr std::uint64_t kFold128Low = foldConstant(128 + 32);
constexpr std::uint64_t kFold128High = foldConstant(128 - 32);

__attribute__((target("pclmul,sse4.1"))) __m128i fold(__m128i lane, __m128i constants,
                                                      __m128i next) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(lane, constants, 0x00),
                                       _mm_clmulepi64_si128(lane, constants, 0x11)),
                         next);
}

__attribute__((target("pclmul,sse4.1"))) __m128i load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// At least 64 bytes. The lanes fold the message down to 16 bytes that leave the same remainder;
// the table finishes those and the bytes behind them.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t foldedEdc(const std::uint8_t* p,
                                                                 std::size_t n, std::uint32_t edc) {
    __m128i x0 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(edc)));
    __m128i x1 = load(p + 16), x2 = load(p + 32), x3 = load(p + 48);
    p += 64;
    n -= 64;
    const __m128i by512 =
        _mm_set_epi64x(static_cast<long long>(kFold512High), static_cast<long long>(kFold512Low));
    for (; n >= 64; n -= 64, p += 64) {
        x0 = fold(x0, by512, load(p));
        x1 = fold(x1, by512, load(p + 16));
        x2 = fold(x2, by512, load(p + 32));
        x3 = fold(x3, by512, load(p + 48));
    }
    const __m128i by128 =
        _mm_set_epi64x(static_cast<long long>(kFold128High), static_cast<long long>(kFold128Low));
    __m128i x = fold(fold(fold(x0, by128, x1), by128, x2), by128, x3);
    for (; n >= 16; n -= 16, p += 16)
        x = fold(x, by128, load(p));
    alignas(16) std::uint8_t lane[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(lane), x);
    return tableEdc(p, n, tableEdc(lane, sizeof lane, 0));
}

// Where the processor multiplies four lanes at once (VPCLMULQDQ on 512-bit registers): sixteen
// lanes fold 256 bytes a step. Their state and the bytes left over are then a message of their
// own with the same remainder, which the 128-bit folding finishes.
constexpr std::uint64_t kFold2048Low = foldConstant(2048 + 32);
constexpr std::uint64_t kFold2048High = foldConstant(2048 - 32);
constexpr std::size_t kWideStep = 256;

__attribute__((target("avx512f,vpclmulqdq"))) __m512i wideFold(__m512i lanes, __m512i constants,
                                                               const std::uint8_t* next) {
    return _mm512_xor_si512(_mm512_xor_si512(_mm512_clmulepi64_epi128(lanes, constants, 0x00),
                                             _mm512_clmulepi64_epi128(lanes, constants, 0x11)),
                            _mm512_loadu_si512(next));
}

// At least two steps of 256 bytes.
__attribute__((target("avx512f,vpclmulqdq"))) std::uint32_t
wideFoldedEdc(const std::uint8_t* p, std::size_t n, std::uint32_t edc) {
    const __m512i first =
        _mm512_inserti32x4(_mm512_setzero_si512(), _mm_cvtsi32_si128(static_cast<int>(edc)), 0);
    __m512i x0 = _mm512_xor_si512(_mm512_loadu_si512(p), first);
    __m512i x1 = _mm512_loadu_si512(p + 64), x2 = _mm512_loadu_si512(p + 128),
            x3 = _mm512_loadu_si512(p + 192);
    p += kWideStep;
    n -= kWideStep;
    const auto low = static_cast<long long>(kFold2048Low);
    const auto high = static_cast<long long>(kFold2048High);
    const __m512i by2048 = _mm512_set_epi64(high, low, high, low, high, low, high, low);
    for (; n >= kWideStep; n -= kWideStep, p += kWideStep) {
        x0 = wideFold(x0, by2048, p);
        x1 = wideFold(x1, by2048, p + 64);
        x2 = wideFold(x2, by2048, p + 128);
        x3 = wideFold(x3, by2048, p + 192);
    }
    alignas(64) std::uint8_t rest[2 * kWideStep];
    _mm512_store_si512(rest, x0);
    _mm512_store_si512(rest + 64, x1);
    _mm512_store_si512(rest + 128, x2);
    _mm512_store_si512(rest + 192, x3);
    std::copy_n(p, n, rest + kWideStep);
    return foldedEdc(rest, kWideStep + n, 0);
}

const bool kCanFold = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
const bool kCanFoldWide =
    kCanFold && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq");
#endif
} // namespace

std::uint32_t cdEdcBytewise(std::span<const std::uint8_t> bytes, std::uint32_t edc) {
    for (const std::uint8_t b : bytes)
        edc = kTables[0][(edc ^ b) & 0xFF] ^ (edc >> 8);
    return edc;
}

std::uint32_t cdEdc(std::span<const std::uint8_t> bytes, std::uint32_t edc) {
#if defined(__x86_64__)
    if (kCanFoldWide && bytes.size() >= 2 * kWideStep)
        return wideFoldedEdc(bytes.data(), bytes.size(), edc);
    if (kCanFold && bytes.size() >= 64)
        return foldedEdc(bytes.data(), bytes.size(), edc);
#endif
    return tableEdc(bytes.data(), bytes.size(), edc);
}

} // namespace tarnwick
