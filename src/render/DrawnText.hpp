#pragma once

#include "GlyphCapture.hpp"
#include "QtTextRaster.hpp"

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>

namespace zarnik {

// A glyph cell higher than the font's line: its rows and the row the line's top lands on.
struct TextCell {
    std::int32_t height = 0;
    std::int32_t top = 0;
};

// The cell of the given height for the font: the rows its line leaves blank go above and below
// in the ratio of the font's ascent to its descent, the same for every glyph, so that all the
// glyphs of the font share one baseline. None when the line is higher than the cell.
std::optional<TextCell> FitCell(const QFont& font, std::int32_t height);

// A text drawn in a font as the capture reads it: white on black at one pixel per pixel, in a
// box as high as the font's line, or with that line placed in a cell.
class DrawnText final : public TestSymbolRaster {
public:
    DrawnText(const QFont& font, const QString& text, std::optional<TextCell> cell = {});

    // Draws another text in the same font and cell.
    void SetText(const QString& text);

    std::int32_t TextWidth(const std::string& text) override;
    // The cell's height when there is one.
    std::int32_t TextHeight(const std::string& text) override;
    // Black above and below the line in a cell, as around the drawn text.
    std::uint32_t PixelColor(std::int32_t x, std::int32_t y) override;
    void ReadReds(std::int32_t y, std::span<std::uint8_t> reds) override;

private:
    QtTextRaster raster_;
    std::optional<TextCell> cell_;
};

// The one way a font and a text become a glyph: the text drawn as above and captured as the
// editor's copy command captures its test symbol, with the spacing of the glyph it replaces.
CapturedGlyph RenderGlyph(const QFont& font, const QString& text, const GlyphRecord& replaced = {},
                          std::optional<TextCell> cell = {});

} // namespace zarnik
