#pragma once

#include "DrawnText.hpp"
#include "FontSizes.hpp"

#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace zarnik {

// How a new font's glyphs meet its height.
enum class FontFitting {
    // The line exactly height rows high.
    Exact,
    // The largest line within the height, placed in cells of that height.
    Line,
    // The largest size whose ink of the characters drawn fits in the height, on one baseline.
    Ink,
};

// What a new font of a given height is to be drawn in: a family and styles, its line or its ink
// fitted to the height, at a size found or given.
struct FontDrawingRequest {
    QString family;
    TestFontStyle style;
    std::int32_t height = 0;
    FontFitting fitting = FontFitting::Exact;
    std::optional<TestFontSize> size;
    // The characters whose ink is fitted.
    std::vector<char32_t> characters;
};

// How its glyphs are drawn: the font at its size, its line height and, when fitted, the cell
// with the rows it leaves blank above and below the line, or with ink fitting, the ink.
struct FontDrawing {
    QFont font;
    TestFontSize size;
    std::int32_t lineHeight = 0;
    std::optional<TextCell> cell;
    std::int32_t blankAbove = 0;
    std::int32_t blankBelow = 0;
    // With ink fitting, the rows of the cell the ink takes; 0 otherwise.
    std::int32_t inkRows = 0;
};

// The most bytes a fitted glyph takes: a damaged or huge height must not ask for more memory,
// nor make a file the reader refuses.
inline constexpr std::int64_t LargestFittedGlyphBytes = std::int64_t{256} << 20;

enum class FontDrawingProblem {
    // No size from 0.5 to LargestPoints has exactly that line height.
    NoSizeHasTheLineHeight,
    // Fitting: even 1 pixel gives a higher line, or higher ink.
    NoSizeFitsTheHeight,
    // The size given has another line height.
    LineHeightDiffers,
    // Fitting at the size given: its line is higher than the cell.
    LineHigherThanTheCell,
    // Fitting the ink at the size given: the ink is higher than the cell.
    InkHigherThanTheCell,
    // Fitting: the widest character's glyph takes more than LargestFittedGlyphBytes.
    GlyphOverTheBudget,
};

struct FontDrawingRefusal {
    FontDrawingProblem problem = FontDrawingProblem::NoSizeHasTheLineHeight;
    // The size given and its line height, or its ink's rows, for the last three problems.
    TestFontSize size;
    std::int32_t lineHeight = 0;
};

// The drawing of a new font, the same for the editor and zarnik-fnt new. Without a size the
// exact rule takes PreferredSize of SizesOfLineHeight, line fitting LargestPixelSizeWithin and
// ink fitting LargestPixelSizeForInk. Ink fitting places the line so that the ink of the
// characters stands in the middle of the cell, the odd row below; characters without ink are
// placed as line fitting places them.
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

// After each glyph drawn: the glyphs drawn and their number; false stops the drawing.
using DrawingProgress = std::function<bool(int drawn, int total)>;

// The glyphs of a new font, character n drawn as glyph n, a slot without a character
// (charmap::NoCharacter) a blank glyph in its place; none when progress stopped it.
std::optional<std::vector<GlyphRecord>> DrawNewFontGlyphs(const FontDrawing& drawing,
                                                          std::span<const char32_t> characters,
                                                          const DrawingProgress& progress = {});

// A new font's header: its Height, the widest glyph's WidthPixels as Width unless one is given,
// and A, B and C 0.
FontHeader NewFontHeader(std::int32_t height, const std::vector<GlyphRecord>& glyphs,
                         std::optional<std::int32_t> width = {});

} // namespace zarnik
