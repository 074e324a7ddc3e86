/*
 * Builds a font from a family, four style flags and a size in pixels, independent of screen
 * resolution.
 */
#include "TestSymbolFont.hpp"

namespace zarnik {

QFont TestSymbolFont(const QString& family, const TestFontStyle& style, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
    return font;
}

} // namespace zarnik
