/*
 * Decides the size and the place in the cell for a new font, then draws its glyphs.
 * ChooseFontDrawing takes the size given or searches for one, then checks the line height or
 * places the line through FitLine or FitInk. The resulting FontDrawing feeds GlyphDrawer and
 * DrawNewFontGlyphs, and NewFontHeader comes after them because it takes the width from finished
 * glyphs. A request that cannot be met comes back as a FontDrawingRefusal in the variant.
 */
#include "FontDrawing.hpp"

#include "CharacterMap.hpp"
#include "InkFitting.hpp"
#include "QtTextRaster.hpp"

#include <algorithm>

namespace zarnik {

namespace {

std::optional<TestFontSize> PixelSize(std::optional<int> pixels) {
    return pixels ? std::optional<TestFontSize>(TestFontSize{0, *pixels}) : std::nullopt;
}

// Line and Ink return from inside the switch; Exact leaves it for the search by line height below.
std::optional<TestFontSize> FoundSize(const FontDrawingRequest& request) {
    switch (request.fitting) {
    case FontFitting::Exact:
        break;
    case FontFitting::Line:
        return PixelSize(LargestPixelSizeWithin(request.family, request.style, request.height));
    case FontFitting::Ink:
        // An empty result means characters without ink, but also ink too high at 1 pixel. Both go
        // on to the line's size, and FitInk measures the ink again at that size.
        if (const auto pixels = LargestPixelSizeForInk(request.family, request.style,
                                                       request.height, request.characters)) {
            return PixelSize(pixels);
        }
        // Characters without ink are placed by their line.
        return PixelSize(LargestPixelSizeWithin(request.family, request.style, request.height));
    }
    const std::vector<TestFontSize> sizes =
        SizesOfLineHeight(request.family, request.style, request.height);
    // PreferredSize needs at least one size, so an empty list is answered before it is called.
    return sizes.empty() ? std::nullopt : std::optional<TestFontSize>(PreferredSize(sizes));
}

// The line placed in the cell as its ascent and descent split the rows it leaves.
std::variant<FontDrawing, FontDrawingRefusal> FitLine(FontDrawing drawing, std::int32_t height) {
    drawing.cell = FitCell(drawing.font, height);
    if (!drawing.cell) {
        return FontDrawingRefusal{FontDrawingProblem::LineHigherThanTheCell, drawing.size,
                                  drawing.lineHeight};
    }
    drawing.blankAbove = drawing.cell->top;
    drawing.blankBelow = height - drawing.lineHeight - drawing.cell->top;
    return drawing;
}

std::variant<FontDrawing, FontDrawingRefusal> FitInk(FontDrawing drawing, std::int32_t height,
                                                     std::span<const char32_t> characters) {
    // These rows count from the top of the line, not of the cell, because InkOf draws without a
    // cell.
    const std::optional<InkRows> ink = InkOf(drawing.font, characters);
    if (!ink) {
        return FitLine(std::move(drawing), height);
    }
    if (ink->Count() > height) {
        return FontDrawingRefusal{FontDrawingProblem::InkHigherThanTheCell, drawing.size,
                                  ink->Count()};
    }
    drawing.inkRows = ink->Count();
    drawing.blankAbove = (height - drawing.inkRows) / 2;
    drawing.blankBelow = height - drawing.inkRows - drawing.blankAbove;
    // The line is moved so that its first inked row lands on row blankAbove. With height 20 and 13
    // ink rows from line row 5 on, 7 / 2 = 3 rows stay blank above and 4 below, and top is 3 - 5 =
    // -2. A negative top cuts off only line rows that hold no ink.
    drawing.cell = TextCell{height, drawing.blankAbove - ink->top};
    return drawing;
}

// The bytes of the widest glyph of the characters in cells of that height.
std::int64_t WidestGlyphBytes(const QFont& font, std::span<const char32_t> characters,
                              std::int32_t height) {
    // Only widths are asked for, which do not depend on a cell, so none is passed.
    DrawnText measure(font, QString());
    std::int64_t widest = 0;
    for (const char32_t c : characters) {
        if (c != charmap::NoCharacter) {
            widest = std::max<std::int64_t>(
                widest, measure.TextWidth(QString::fromUcs4(&c, 1).toStdString()));
        }
    }
    // Two pixels share a byte and an odd width rounds up: 15 pixels at height 20 take 8 * 20 = 160
    // bytes. The 64-bit widest keeps the product from overflowing for a huge height.
    return (widest + 1) / 2 * height;
}

} // namespace

std::variant<FontDrawing, FontDrawingRefusal> ChooseFontDrawing(const FontDrawingRequest& request) {
    const bool fitted = request.fitting != FontFitting::Exact;
    // A glyph with any width takes at least one byte per row, so such a height is refused before a
    // font is measured.
    if (fitted && request.height > LargestFittedGlyphBytes) {
        return FontDrawingRefusal{FontDrawingProblem::GlyphOverTheBudget, {}, 0};
    }
    const std::optional<TestFontSize> size = request.size ? request.size : FoundSize(request);
    if (!size) {
        return FontDrawingRefusal{request.fitting == FontFitting::Exact
                                      ? FontDrawingProblem::NoSizeHasTheLineHeight
                                      : FontDrawingProblem::NoSizeFitsTheHeight,
                                  {},
                                  0};
    }
    FontDrawing drawing{TestSymbolFont(request.family, request.style, size->pixels), *size, 0, {}};
    drawing.lineHeight = LineHeightOf(drawing.font);
    // The widths are known only once the size is, so this check follows the search. It still comes
    // before any glyph is captured in a cell.
    if (fitted && WidestGlyphBytes(drawing.font, request.characters, request.height) >
                      LargestFittedGlyphBytes) {
        return FontDrawingRefusal{FontDrawingProblem::GlyphOverTheBudget, *size, 0};
    }
    switch (request.fitting) {
    case FontFitting::Exact:
        break;
    case FontFitting::Line:
        return FitLine(std::move(drawing), request.height);
    case FontFitting::Ink:
        return FitInk(std::move(drawing), request.height, request.characters);
    }
    // A size found by the search has this line height already; a size given in the request may
    // not.
    if (drawing.lineHeight != request.height) {
        return FontDrawingRefusal{FontDrawingProblem::LineHeightDiffers, *size, drawing.lineHeight};
    }
    return drawing;
}

GlyphRecord DrawGlyph(const FontDrawing& drawing, char32_t character) {
    return GlyphDrawer(drawing).Draw(character);
}

GlyphDrawer::GlyphDrawer(const FontDrawing& drawing) : drawn_(drawing.font, {}, drawing.cell) {}

GlyphRecord GlyphDrawer::Draw(char32_t character) {
    const QString text = QString::fromUcs4(&character, 1);
    // PixelColor and ReadReds take no text, so the raster must hold this character before the
    // capture reads its pixels.
    drawn_.SetText(text);
    return CaptureGlyph(drawn_, text.toStdString(), {}).glyph;
}

std::optional<std::vector<GlyphRecord>> DrawNewFontGlyphs(const FontDrawing& drawing,
                                                          std::span<const char32_t> characters,
                                                          const DrawingProgress& progress) {
    std::vector<GlyphRecord> glyphs;
    glyphs.reserve(characters.size());
    GlyphDrawer drawer(drawing);
    const auto total = static_cast<int>(characters.size());
    for (const char32_t c : characters) {
        glyphs.push_back(c == charmap::NoCharacter ? GlyphRecord{} : drawer.Draw(c));
        // The call follows the push, so the counts run from 1 to total. Stopping at any of them,
        // the last included, discards all the glyphs.
        if (progress && !progress(static_cast<int>(glyphs.size()), total)) {
            return std::nullopt;
        }
    }
    return glyphs;
}

FontHeader NewFontHeader(std::int32_t height, const std::vector<GlyphRecord>& glyphs,
                         std::optional<std::int32_t> width) {
    // Starting at 0 gives a font without glyphs the width 0.
    std::int32_t widest = 0;
    for (const GlyphRecord& glyph : glyphs) {
        widest = std::max(widest, glyph.WidthPixels);
    }
    return {height, width.value_or(widest), 0, 0, 0};
}

} // namespace zarnik
