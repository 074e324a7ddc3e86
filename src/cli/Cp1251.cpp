/*
 * Maps a code page byte to its character in three parts: ASCII as it is, a table for 0x80 to 0xBF,
 * and a fixed distance for the letters above.
 */
#include "Cp1251.hpp"

#include <array>

namespace zarnik::cli {

namespace {

// Zero can mark the gap because no byte in the table stands for U+0000.
constexpr char32_t Unassigned = 0;

// 0x80 to 0xBF; 0xC0 to 0xFF are the 64 letters from U+0410 in order.
constexpr std::array<char32_t, 64> UpperHalf{
    U'\u0402',  U'\u0403', U'\u201A', U'\u0453', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u20AC',  U'\u2030', U'\u0409', U'\u2039', U'\u040A', U'\u040C', U'\u040B', U'\u040F',
    U'\u0452',  U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    Unassigned, U'\u2122', U'\u0459', U'\u203A', U'\u045A', U'\u045C', U'\u045B', U'\u045F',
    U'\u00A0',  U'\u040E', U'\u045E', U'\u0408', U'\u00A4', U'\u0490', U'\u00A6', U'\u00A7',
    U'\u0401',  U'\u00A9', U'\u0404', U'\u00AB', U'\u00AC', U'\u00AD', U'\u00AE', U'\u0407',
    U'\u00B0',  U'\u00B1', U'\u0406', U'\u0456', U'\u0491', U'\u00B5', U'\u00B6', U'\u00B7',
    U'\u0451',  U'\u2116', U'\u0454', U'\u00BB', U'\u0458', U'\u0405', U'\u0455', U'\u0457'};

} // namespace

std::optional<char32_t> Cp1251ToUnicode(std::uint8_t byte) {
    if (byte < 0x80) {
        return byte;
    }
    if (byte >= 0xC0) {
        // 0xE0 gives U+0410 + 0x20 = U+0430.
        return U'\u0410' + (byte - 0xC0);
    }
    // The two returns above keep the index within 0 to 63; 0x98 reads entry 24, the unassigned
    // one.
    const char32_t c = UpperHalf[byte - 0x80];
    if (c == Unassigned) {
        return std::nullopt;
    }
    return c;
}

} // namespace zarnik::cli
