#pragma once

#include "CharacterMap.hpp"
#include "FontDocument.hpp"

#include <cstdint>

namespace zarnik::formats {

// The rows from the top of a cell down to the baseline as the font's own letters show it: the
// lowest ink row + 1 of the glyphs of the digits and the capital Latin and Cyrillic letters,
// the most common value among them (ties: the larger); Height when none of them has ink.
std::int32_t DefaultAscent(const FontDocument& document, const charmap::CharacterMap& map);

} // namespace zarnik::formats
