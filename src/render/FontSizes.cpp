#include "FontSizes.hpp"

#include "QtTextRaster.hpp"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>
#include <map>
#include <ranges>

namespace zarnik {

namespace {

int LineHeightAt(const QString& family, const TestFontStyle& style, int pixels) {
    return LineHeightOf(TestSymbolFont(family, style, pixels));
}

bool IsWhole(double points) {
    return points == std::floor(points);
}

} // namespace

int LargestPixelSize() {
    return PixelsOfPoints(LargestPoints);
}

bool IsInstalledFamily(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

std::vector<TestFontSize> SizesOfLineHeight(const QString& family, const TestFontStyle& style,
                                            int lineHeight) {
    std::map<int, double> pointsOfPixels;
    for (int halves = 1; halves <= static_cast<int>(LargestPoints * 2); ++halves) {
        const double points = halves / 2.0;
        const int pixels = PixelsOfPoints(points);
        const auto known = pointsOfPixels.find(pixels);
        if (known == pointsOfPixels.end()) {
            pointsOfPixels.emplace(pixels, points);
        } else if (IsWhole(points) && !IsWhole(known->second)) {
            known->second = points;
        }
    }
    const std::vector<std::pair<int, double>> candidates(pointsOfPixels.begin(),
                                                         pointsOfPixels.end());
    const auto lineHeightOf = [&](const std::pair<int, double>& candidate) {
        return LineHeightAt(family, style, candidate.first);
    };
    // The line height grows with the pixel size, so the sizes that give it are one run: found by
    // bisection, since every measure asks the font system for a new face.
    auto size =
        std::partition_point(candidates.begin(), candidates.end(), [&](const auto& candidate) {
            return lineHeightOf(candidate) < lineHeight;
        });
    std::vector<TestFontSize> sizes;
    for (; size != candidates.end() && lineHeightOf(*size) == lineHeight; ++size) {
        sizes.push_back({size->second, size->first});
    }
    return sizes;
}

TestFontSize PreferredSize(const std::vector<TestFontSize>& sizes) {
    const auto whole = [](const TestFontSize& size) { return IsWhole(size.points); };
    const auto last = std::find_if(sizes.rbegin(), sizes.rend(), whole);
    return last != sizes.rend() ? *last : sizes.back();
}

std::optional<int> LargestPixelSizeWithin(const QString& family, const TestFontStyle& style,
                                          int height) {
    const auto pixelSizes = std::views::iota(1, LargestPixelSize() + 1);
    const auto tooHigh = std::ranges::partition_point(
        pixelSizes, [&](int pixels) { return LineHeightAt(family, style, pixels) <= height; });
    if (tooHigh == pixelSizes.begin()) {
        return std::nullopt;
    }
    return *std::ranges::prev(tooHigh);
}

} // namespace zarnik
