#include "TestFont.hpp"

#include <QFontDatabase>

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

QFont TestFont(const QString& family, const TestFontStyle& style, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
    return font;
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
    std::vector<TestFontSize> sizes;
    for (const auto& [pixels, points] : pointsOfPixels) {
        raster.SetFont(TestFont(family, style, pixels));
        if (raster.TextHeight({}) == lineHeight) {
            sizes.push_back({points, pixels});
        }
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
