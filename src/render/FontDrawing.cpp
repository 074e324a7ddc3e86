#include "FontDrawing.hpp"

#include "QtTextRaster.hpp"

#include <algorithm>

namespace zarnik {

namespace {

std::optional<TestFontSize> FoundSize(const FontDrawingRequest& request) {
    if (request.fit) {
        const std::optional<int> pixels =
            LargestPixelSizeWithin(request.family, request.style, request.height);
        return pixels ? std::optional<TestFontSize>(TestFontSize{0, *pixels}) : std::nullopt;
    }
    const std::vector<TestFontSize> sizes =
        SizesOfLineHeight(request.family, request.style, request.height);
    return sizes.empty() ? std::nullopt : std::optional<TestFontSize>(PreferredSize(sizes));
}

} // namespace

std::variant<FontDrawing, FontDrawingRefusal> ChooseFontDrawing(const FontDrawingRequest& request) {
    const std::optional<TestFontSize> size = request.size ? request.size : FoundSize(request);
    if (!size) {
        return FontDrawingRefusal{request.fit ? FontDrawingProblem::NoSizeFitsTheHeight
                                              : FontDrawingProblem::NoSizeHasTheLineHeight,
                                  {},
                                  0};
    }
    FontDrawing drawing{TestSymbolFont(request.family, request.style, size->pixels), *size, 0, {}};
    drawing.lineHeight = LineHeightOf(drawing.font);
    if (!request.fit) {
        if (drawing.lineHeight != request.height) {
            return FontDrawingRefusal{FontDrawingProblem::LineHeightDiffers, *size,
                                      drawing.lineHeight};
        }
        return drawing;
    }
    drawing.cell = FitCell(drawing.font, request.height);
    if (!drawing.cell) {
        return FontDrawingRefusal{FontDrawingProblem::LineHigherThanTheCell, *size,
                                  drawing.lineHeight};
    }
    return drawing;
}

GlyphRecord DrawGlyph(const FontDrawing& drawing, char32_t character) {
    return GlyphDrawer(drawing).Draw(character);
}

GlyphDrawer::GlyphDrawer(const FontDrawing& drawing) : drawn_(drawing.font, {}, drawing.cell) {}

GlyphRecord GlyphDrawer::Draw(char32_t character) {
    const QString text = QString::fromUcs4(&character, 1);
    drawn_.SetText(text);
    return CaptureGlyph(drawn_, text.toStdString(), {}).glyph;
}

FontHeader NewFontHeader(std::int32_t height, const std::vector<GlyphRecord>& glyphs,
                         std::optional<std::int32_t> width) {
    std::int32_t widest = 0;
    for (const GlyphRecord& glyph : glyphs) {
        widest = std::max(widest, glyph.WidthPixels);
    }
    return {height, width.value_or(widest), 0, 0, 0};
}

} // namespace zarnik
