#pragma once

#include "FontTypes.hpp"

#include <QImage>

#include <cstdint>

namespace zarnik::ui {

// A glyph of a font of that height in its preview greys, one image pixel a glyph pixel, cut to at
// most limit. Columns the glyph's rows do not reach stay in the ground grey.
QImage GlyphPicture(const GlyphRecord& glyph, std::int32_t height, QSize limit);

// The picture scaled down by a whole factor until it fits cell, each of its pixels one pixel of
// the glyph (every factor-th, never blended); the glyph's size when that fits.
QImage CellGlyphPicture(const GlyphRecord& glyph, std::int32_t height, QSize cell);

// The same picture magnified by a whole factor so that it fills about side x side, 1 to 8 times.
QImage MagnifiedGlyphPicture(const GlyphRecord& glyph, std::int32_t height, int side);

} // namespace zarnik::ui
