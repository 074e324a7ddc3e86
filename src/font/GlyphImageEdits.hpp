#pragma once

#include "FontTypes.hpp"

#include <cstdint>

namespace zarnik {

enum class ShiftDirection { Left, Right, Up, Down };

// Changes of one glyph's image, WidthPixels x height, that keep WidthBytes and the places
// beyond WidthPixels as they are; only a change of width repacks the rows. They check nothing:
// the document checks first.

// The glyph at widthPixels: columns added blank or removed at the right, WidthBytes
// ceil(widthPixels / 2), every kept pixel in its place. Throws std::bad_alloc when its rows
// cannot be allocated.
GlyphRecord GlyphAtWidth(const GlyphRecord& glyph, std::int32_t height, std::int32_t widthPixels);
// One pixel; what leaves the image is lost, what comes in is 0.
void ShiftGlyphImage(GlyphRecord& glyph, std::int32_t height, ShiftDirection direction);
// Every pixel of the image 0.
void ClearGlyphImage(GlyphRecord& glyph, std::int32_t height);

} // namespace zarnik
