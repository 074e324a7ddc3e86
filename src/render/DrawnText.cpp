/*
 * Draws a text through a QtTextRaster and, given a cell, presents the line as standing inside it.
 * DrawnText answers with the cell's height and shifts each row before it asks the raster, so
 * CaptureGlyph needs no knowledge of cells.
 */
#include "DrawnText.hpp"

#include <cmath>

namespace zarnik {

std::optional<TextCell> FitCell(const QFont& font, std::int32_t height) {
    const LineMetrics line = LineMetricsOf(font);
    const std::int32_t lineHeight = line.ascent + line.descent;
    if (lineHeight > height) {
        return std::nullopt;
    }
    const std::int32_t blank = height - lineHeight;
    // With ascent 12, descent 4 and height 20, 4 rows are blank and 4 * 12 / 16 = 3 go above. A
    // line height of 0 would divide by zero.
    const auto above = lineHeight > 0 ? static_cast<std::int32_t>(std::lround(
                                            static_cast<double>(blank) * line.ascent / lineHeight))
                                      : 0;
    return TextCell{height, above};
}

DrawnText::DrawnText(const QFont& font, const QString& text, std::optional<TextCell> cell)
    : raster_(font, text), cell_(cell) {}

void DrawnText::SetText(const QString& text) {
    raster_.SetText(text);
}

std::int32_t DrawnText::TextWidth(const std::string& text) {
    return raster_.TextWidth(text);
}

std::int32_t DrawnText::TextHeight(const std::string& text) {
    return cell_ ? cell_->height : raster_.TextHeight(text);
}

std::uint32_t DrawnText::PixelColor(std::int32_t x, std::int32_t y) {
    // With top 3, cell row 3 is line row 0, and cell rows 0 to 2 reach the raster as negative
    // rows.
    return raster_.PixelColor(x, cell_ ? y - cell_->top : y);
}

void DrawnText::ReadReds(std::int32_t y, std::span<std::uint8_t> reds) {
    raster_.ReadReds(cell_ ? y - cell_->top : y, reds);
}

CapturedGlyph RenderGlyph(const QFont& font, const QString& text, const GlyphRecord& replaced,
                          std::optional<TextCell> cell) {
    DrawnText drawn(font, text, cell);
    return CaptureGlyph(drawn, text.toStdString(), replaced);
}

} // namespace zarnik
