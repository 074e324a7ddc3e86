#pragma once

#include "FontSizes.hpp"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace zarnik::cli {

// "12" or "10.5".
std::string PointsText(double points);
// "1 pixel", "16 pixels".
std::string PixelsText(std::int64_t count);

// "12 pt", or "16 pixels" for a size given in pixels.
std::string SizeText(const TestFontSize& size);

// "10.5 pt, 12 pt" or "none from 0.5 to 400 pt".
std::string SizesText(const std::vector<TestFontSize>& sizes);

// The value of --size: points, whole or half, up to LargestPoints ("12", "10.5"), or a character
// height in pixels up to that of LargestPoints ("16px"); none for anything else.
std::optional<TestFontSize> SizeOfArgument(const QString& text);

// What --size takes, for a usage problem.
std::string SizeArgumentProblem();

} // namespace zarnik::cli
