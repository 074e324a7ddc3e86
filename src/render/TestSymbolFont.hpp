#pragma once

#include <QFont>
#include <QList>
#include <QString>

namespace zarnik {

// The styles a test symbol's font carries; no other weight than bold is kept.
struct TestFontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// The most characters (code points, not UTF-16 units) a test symbol holds, in the window as on
// the command line.
inline constexpr int LongestTestSymbol = 3;

// Whether text is short enough to be a test symbol.
inline bool FitsTestSymbol(const QString& text) {
    return text.toUcs4().size() <= LongestTestSymbol;
}

// The resolution the editor is designed for; the tool draws as the editor does on such a screen.
inline constexpr int ScreenDotsPerInch = 96;

// The character height in whole pixels of a size in points (1/72 inch), rounded to the nearest.
int PixelsOfPoints(double points, int dotsPerInch = ScreenDotsPerInch);

// The font the editor draws a test symbol in: a face, its styles and a character height in
// pixels. The editor's test label and the command-line tool both make their fonts here, so that
// they draw the same pixels.
QFont TestSymbolFont(const QString& family, const TestFontStyle& style, int pixelSize);

} // namespace zarnik
