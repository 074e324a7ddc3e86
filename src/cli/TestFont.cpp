#include "TestFont.hpp"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>
#include <map>

namespace zarnik::cli {

int PixelsOfPoints(double points) {
    return static_cast<int>(std::lround(points * PixelsPerPoint));
}

std::string PointsText(double points) {
    const auto halves = static_cast<long>(std::lround(points * 2));
    return std::to_string(halves / 2) + (halves % 2 != 0 ? ".5" : "");
}

bool IsInstalledFamily(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

std::vector<TestFontSize> SizesOfLineHeight(QtTextRaster& raster, const QString& family,
                                            const TestFontStyle& style, int lineHeight) {
    std::map<int, double> pointsOfPixels;
    for (int halves = 1; halves <= static_cast<int>(LargestPoints * 2); ++halves) {
        const double points = halves / 2.0;
        const int pixels = PixelsOfPoints(points);
        const auto known = pointsOfPixels.find(pixels);
        if (known == pointsOfPixels.end()) {
            pointsOfPixels.emplace(pixels, points);
        } else if (halves % 2 == 0 && std::floor(known->second) != known->second) {
            known->second = points;
        }
    }
    const std::vector<std::pair<int, double>> candidates(pointsOfPixels.begin(),
                                                         pointsOfPixels.end());
    const auto lineHeightOf = [&](const std::pair<int, double>& candidate) {
        raster.SetFont(TestSymbolFont(family, style, candidate.first));
        return raster.TextHeight({});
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

std::string SizesText(const std::vector<TestFontSize>& sizes) {
    if (sizes.empty()) {
        return "none from 0.5 to " + PointsText(LargestPoints) + " pt";
    }
    std::string text;
    for (const TestFontSize& size : sizes) {
        text += (text.empty() ? "" : ", ") + PointsText(size.points) + " pt";
    }
    return text;
}

CapturedGlyph CaptureText(QtTextRaster& raster, const QString& text, const GlyphRecord& replaced) {
    raster.SetText(text);
    return CaptureGlyph(raster, text.toStdString(), replaced);
}

} // namespace zarnik::cli
