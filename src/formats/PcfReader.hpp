#pragma once

#include "BitmapFont.hpp"

#include <cstdint>
#include <span>

namespace zarnik::formats {

bool LooksLikePcf(std::span<const std::uint8_t> bytes);

// A PCF font as the X server reads it: every table's own byte and bit order, row padding and
// scan unit, compressed and uncompressed metrics, the encodings table, the (BDF) accelerators
// for ascent and descent, and the properties.
BitmapRead ReadPcf(std::span<const std::uint8_t> bytes);

} // namespace zarnik::formats
