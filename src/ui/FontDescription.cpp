/*
 * Reduces a font to its style number and whole points, and builds the description and the test
 * label font from them. Both take their size from WholePoints, so they rest on the same rounding.
 */
#include "FontDescription.hpp"

#include "TestSymbolFont.hpp"

#include <QtMath>

namespace zarnik::ui {

int FontStylesToInt(const QFont& font) {
    return (font.weight() > QFont::Normal ? 1 : 0) + (font.italic() ? 2 : 0) +
           (font.underline() ? 4 : 0) + (font.strikeOut() ? 8 : 0);
}

int WholePoints(const QFont& font, int dotsPerInch) {
    // pointSizeF is -1 for a font sized in pixels: 16 pixels at 96 dots per inch give 16 * 72 / 96
    // = 12 points.
    return font.pointSizeF() > 0 ? qRound(font.pointSizeF())
                                 : qRound(font.pixelSize() * 72.0 / dotsPerInch);
}

QString FontDescription(const QFont& font, int dotsPerInch) {
    return QStringLiteral("%1, %2, %3")
        .arg(font.family())
        .arg(FontStylesToInt(font))
        .arg(WholePoints(font, dotsPerInch));
}

QFont TestLabelFont(const QFont& chosen, int dotsPerInch) {
    return TestSymbolFont(
        chosen.family(),
        {chosen.weight() > QFont::Normal, chosen.italic(), chosen.underline(), chosen.strikeOut()},
        PixelsOfPoints(WholePoints(chosen, dotsPerInch), dotsPerInch));
}

} // namespace zarnik::ui
