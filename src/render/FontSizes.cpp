/*
 * Finds the sizes at which a font's line has a wanted height or stays within one. Each measure
 * builds a font through LineHeightAt, so both searches rely on the line height growing with the
 * pixel size to get by with few measures. SizesOfLineHeight returns the whole run of matching
 * sizes, from which PreferredSize picks one. LargestPixelSizeWithin works on pixel sizes alone and
 * yields no points.
 */
#include "FontSizes.hpp"

#include "PartitionPointNear.hpp"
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
    // Counting half points as integers, 1 to 800, keeps the steps exact.
    for (int halves = 1; halves <= static_cast<int>(LargestPoints * 2); ++halves) {
        const double points = halves / 2.0;
        const int pixels = PixelsOfPoints(points);
        const auto known = pointsOfPixels.find(pixels);
        if (known == pointsOfPixels.end()) {
            // The first point size to give these pixels is kept unless a whole one follows a half
            // one. If 10.5, 11 and 11.5 all gave the same pixels, 11 would replace 10.5 and then
            // stay.
            pointsOfPixels.emplace(pixels, points);
        } else if (IsWhole(points) && !IsWhole(known->second)) {
            known->second = points;
        }
    }
    // The map hands its entries over in order of pixels, which the binary search below needs, and
    // the vector lets them be reached by index.
    const std::vector<std::pair<int, double>> candidates(pointsOfPixels.begin(),
                                                         pointsOfPixels.end());
    // Every measure asks the font system for a new face, so each is taken once.
    std::map<int, int> lineHeights;
    const auto lineHeightOf = [&](std::size_t index) {
        const int pixels = candidates[index].first;
        const auto known = lineHeights.find(pixels);
        return known != lineHeights.end()
                   ? known->second
                   : lineHeights.emplace(pixels, LineHeightAt(family, style, pixels)).first->second;
    };
    // The line height grows with the pixel size, so the sizes that give it are one run. A line is
    // nearly proportional to the size, which one measure tells, so the run is looked for near
    // where that proportion puts it.
    const auto indexOfPixels = [&](int pixels) {
        // Points start at 0.5, so a pair with 0 sorts just before the candidate of the same pixels
        // and the search lands on that candidate.
        return static_cast<std::size_t>(std::lower_bound(candidates.begin(), candidates.end(),
                                                         std::pair<int, double>(pixels, 0)) -
                                        candidates.begin());
    };
    const std::size_t probe = std::min(indexOfPixels(lineHeight), candidates.size() - 1);
    const int probeHeight = lineHeightOf(probe);
    // If 24 pixels were measured for a wanted height of 24 and gave a line of 30, the guess would
    // be 24 * 24 / 30 = 19.2, so 19 pixels.
    const double proportional =
        probeHeight > 0 ? static_cast<double>(candidates[probe].first) * lineHeight / probeHeight
                        : candidates[probe].first;
    const std::size_t guess = indexOfPixels(
        static_cast<int>(std::lround(std::clamp(proportional, 0.0, LargestPoints * 2))));
    std::size_t size = PartitionPointNear(candidates.size(), guess, [&](std::size_t index) {
        return lineHeightOf(index) < lineHeight;
    });
    std::vector<TestFontSize> sizes;
    // The run starts at the first line that is not lower than wanted. If the heights go 22, 23, 25
    // and 24 is wanted, it starts at 25 and the result is empty.
    for (; size < candidates.size() && lineHeightOf(size) == lineHeight; ++size) {
        sizes.push_back({candidates[size].second, candidates[size].first});
    }
    return sizes;
}

TestFontSize PreferredSize(const std::vector<TestFontSize>& sizes) {
    const auto whole = [](const TestFontSize& size) { return IsWhole(size.points); };
    // The list ascends, so searching from its end meets the largest whole size first: 10.5, 11,
    // 11.5 gives 11.
    const auto last = std::find_if(sizes.rbegin(), sizes.rend(), whole);
    return last != sizes.rend() ? *last : sizes.back();
}

std::optional<int> LargestPixelSizeWithin(const QString& family, const TestFontStyle& style,
                                          int height) {
    const auto pixelSizes = std::views::iota(1, LargestPixelSize() + 1);
    const auto tooHigh = std::ranges::partition_point(
        pixelSizes, [&](int pixels) { return LineHeightAt(family, style, pixels) <= height; });
    // The partition point is the first size that is too high. At the very start there is nothing
    // before it to step back to; at the end every size fits and the step back gives the largest.
    if (tooHigh == pixelSizes.begin()) {
        return std::nullopt;
    }
    return *std::ranges::prev(tooHigh);
}

} // namespace zarnik
