#pragma once

#include "BitmapFont.hpp"

#include <cstdint>
#include <span>

namespace zarnik::formats {

bool LooksLikeBdf(std::span<const std::uint8_t> bytes);

// A BDF 2.1, 2.2 or 2.3 font of 1, 2, 4 or 8 bits a pixel (the fourth field of SIZE or the
// BITS_PER_PIXEL property), its greys brought to 4 bits.
BitmapRead ReadBdf(std::span<const std::uint8_t> bytes);

} // namespace zarnik::formats
