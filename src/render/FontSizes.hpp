#pragma once

#include "TestSymbolFont.hpp"

#include <QString>

#include <optional>
#include <vector>

namespace zarnik {

// A size to draw a font at: the points it was chosen in (0 when it was chosen in pixels) and
// the character height in pixels they give on the editor's screen.
struct TestFontSize {
    double points = 0;
    int pixels = 0;
};

// The sizes searched, in half points, and the character height of the largest.
inline constexpr double LargestPoints = 400.0;
int LargestPixelSize();

// Qt substitutes a missing family silently, so this is asked first.
bool IsInstalledFamily(const QString& family);

// Every size from 0.5 to LargestPoints, in half points, whose line height is lineHeight as the
// capture measures it; one per pixel size, named by a whole point size where one gives those
// pixels, smallest first.
std::vector<TestFontSize> SizesOfLineHeight(const QString& family, const TestFontStyle& style,
                                            int lineHeight);

// The size a new font of an exact line height is drawn at, from the non-empty result of
// SizesOfLineHeight: the largest whole point size, which keeps the font in reach of the editor's
// font dialog, else the largest half point size.
TestFontSize PreferredSize(const std::vector<TestFontSize>& sizes);

// The largest character height from 1 to LargestPixelSize() whose line height is at most
// height, for a glyph cell of that many rows; none when even the smallest line is higher.
std::optional<int> LargestPixelSizeWithin(const QString& family, const TestFontStyle& style,
                                          int height);

} // namespace zarnik
