#include "FontDescription.hpp"

#include <QtMath>

namespace zarnik::ui {

int FontStylesToInt(const QFont& font) {
    return (font.weight() > QFont::Normal ? 1 : 0) + (font.italic() ? 2 : 0) +
           (font.underline() ? 4 : 0) + (font.strikeOut() ? 8 : 0);
}

QString FontDescription(const QFont& font, int dotsPerInch) {
    const int points = font.pointSizeF() > 0 ? qRound(font.pointSizeF())
                                             : qRound(font.pixelSize() * 72.0 / dotsPerInch);
    return QStringLiteral("%1, %2, %3").arg(font.family()).arg(FontStylesToInt(font)).arg(points);
}

} // namespace zarnik::ui
