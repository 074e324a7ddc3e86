#pragma once

#include "DrawnText.hpp"
#include "FontSizes.hpp"

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace zarnik {

// What a new font of a given height is to be drawn in: a family and styles, exactly at a line
// height of that many pixels or fitted into cells of that height, at a size found or given.
struct FontDrawingRequest {
    QString family;
    TestFontStyle style;
    std::int32_t height = 0;
    bool fit = false;
    std::optional<TestFontSize> size;
};

// How its glyphs are drawn: the font at its size, its line height and, when fitted, the cell.
struct FontDrawing {
    QFont font;
    TestFontSize size;
    std::int32_t lineHeight = 0;
    std::optional<TextCell> cell;
};

enum class FontDrawingProblem {
    // No size from 0.5 to LargestPoints has exactly that line height.
    NoSizeHasTheLineHeight,
    // Fitting: even 1 pixel gives a higher line.
    NoSizeFitsTheHeight,
    // The size given has another line height.
    LineHeightDiffers,
    // Fitting at the size given: its line is higher than the cell.
    LineHigherThanTheCell,
};

struct FontDrawingRefusal {
    FontDrawingProblem problem = FontDrawingProblem::NoSizeHasTheLineHeight;
    // The size given and its line height, for the last two problems.
    TestFontSize size;
    std::int32_t lineHeight = 0;
};

// The drawing of a new font, the same for the editor and zarnik-fnt new. Without a size the
// exact rule takes PreferredSize of SizesOfLineHeight, fitting takes LargestPixelSizeWithin.
std::variant<FontDrawing, FontDrawingRefusal> ChooseFontDrawing(const FontDrawingRequest& request);

// Glyph n of a new font: the n-th character drawn, with no spacing.
GlyphRecord DrawGlyph(const FontDrawing& drawing, char32_t character);

// DrawGlyph for every character of a font, drawing each in turn on the same raster.
class GlyphDrawer {
public:
    explicit GlyphDrawer(const FontDrawing& drawing);

    GlyphRecord Draw(char32_t character);

private:
    DrawnText drawn_;
};

// A new font's header: its Height, the widest glyph's WidthPixels as Width unless one is given,
// and A, B and C 0.
FontHeader NewFontHeader(std::int32_t height, const std::vector<GlyphRecord>& glyphs,
                         std::optional<std::int32_t> width = {});

} // namespace zarnik
