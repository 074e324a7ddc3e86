/*
 * Converts int32 values to and from four bytes, lowest first, by shifts alone, so the result does
 * not depend on the machine's byte order or on alignment.
 */
#pragma once

#include <cstdint>

namespace zarnik {

inline std::int32_t ReadInt32LE(const std::uint8_t* bytes) {
    // Widened to unsigned before shifting, so a top byte of 0x80 or more does not overflow an int.
    // FE FF FF FF gives -2.
    const std::uint32_t value = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    return static_cast<std::int32_t>(value);
}

inline void WriteInt32LE(std::uint8_t* bytes, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    bytes[0] = static_cast<std::uint8_t>(bits);
    bytes[1] = static_cast<std::uint8_t>(bits >> 8);
    bytes[2] = static_cast<std::uint8_t>(bits >> 16);
    bytes[3] = static_cast<std::uint8_t>(bits >> 24);
}

} // namespace zarnik
