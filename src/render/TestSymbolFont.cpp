/*
 * Converts point sizes to pixels and builds the styled font that a text is drawn in.
 */
#include "TestSymbolFont.hpp"

#include <cmath>

namespace zarnik {

// At the default 96 dots per inch, 10 points come to 13.33 and give 13 pixels.
int PixelsOfPoints(double points, int dotsPerInch) {
    return static_cast<int>(std::lround(points * dotsPerInch / 72.0));
}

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
