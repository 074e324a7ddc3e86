#pragma once

#include "GlyphCapture.hpp"
#include "QtTextRaster.hpp"
#include "TestSymbolFont.hpp"

#include <QFont>
#include <QString>

#include <string>
#include <vector>

namespace zarnik::cli {

// The editor's screen has 96 pixels per inch; a point is 1/72 inch.
inline constexpr double PixelsPerPoint = 96.0 / 72.0;
// The sizes searched for a line height, in half points.
inline constexpr double LargestPoints = 400.0;

// The character height of a point size, rounded to whole pixels as the editor does.
int PixelsOfPoints(double points);

// "12" or "10.5".
std::string PointsText(double points);

// Qt substitutes a missing family silently, so this is asked first.
bool IsInstalledFamily(const QString& family);

struct TestFontSize {
    double points = 0;
    int pixels = 0;
};

// Every size from 0.5 to 400 points, in half points, whose line height is lineHeight, measured
// by the raster the capture reads; one per pixel size, named by a whole point size where one
// gives those pixels, smallest first. The raster is left in the last font measured.
std::vector<TestFontSize> SizesOfLineHeight(QtTextRaster& raster, const QString& family,
                                            const TestFontStyle& style, int lineHeight);

// "10.5 pt, 12 pt" or "none from 0.5 to 400 pt".
std::string SizesText(const std::vector<TestFontSize>& sizes);

// The editor's copy command after its checks: text drawn in the raster's font and captured
// into a glyph with the spacing of the one it replaces.
CapturedGlyph CaptureText(QtTextRaster& raster, const QString& text, const GlyphRecord& replaced);

} // namespace zarnik::cli
