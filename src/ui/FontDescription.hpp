#pragma once

#include <QFont>
#include <QString>

namespace zarnik::ui {

// Bold 1, italic 2, underline 4, strike-out 8, added together. Any weight above normal is bold.
int FontStylesToInt(const QFont& font);

// "face, styles, points", e.g. "Times New Roman, 3, 12". A font sized in pixels is converted to
// whole points at the given resolution.
QString FontDescription(const QFont& font, int dotsPerInch);

} // namespace zarnik::ui
