#pragma once

#include <QFont>
#include <QString>

namespace zarnik::ui {

// Bold 1, italic 2, underline 4, strike-out 8, added together. Any weight above normal is bold.
int FontStylesToInt(const QFont& font);

// The size in whole points; a font sized in pixels is converted at the given resolution.
int WholePoints(const QFont& font, int dotsPerInch);

// "face, styles, points", e.g. "Times New Roman, 3, 12".
QString FontDescription(const QFont& font, int dotsPerInch);

// The test label's font for a chosen one: its face, the four styles (any weight above normal
// being bold) and its whole points as a character height in pixels at the given resolution.
QFont TestLabelFont(const QFont& chosen, int dotsPerInch);

} // namespace zarnik::ui
