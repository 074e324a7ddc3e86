/*
 * Turns a glyph into a grey RGB image: at its own size, thinned out to fit a cell, or magnified
 * for a closer look. GlyphPicture has PaintGlyph write through an ImagePixelSink, and
 * MagnifiedGlyphPicture enlarges that picture, while CellGlyphPicture reads single glyph pixels
 * itself. A glyph or room with no area gives a null image, which callers must expect.
 */
#include "GlyphPicture.hpp"

#include "GlyphPainter.hpp"
#include "GlyphPixels.hpp"
#include "ImagePixelSink.hpp"

#include <algorithm>

namespace zarnik::ui {

namespace {

constexpr int LargestMagnification = 8;

} // namespace

QImage GlyphPicture(const GlyphRecord& glyph, std::int32_t height, QSize limit) {
    const QSize size(std::min(glyph.WidthPixels, limit.width()), std::min(height, limit.height()));
    if (size.isEmpty()) {
        return {};
    }
    QImage picture(size, QImage::Format_RGB32);
    // The ground is filled in first because a new QImage starts with undefined pixels and the
    // painter may not reach every one.
    const int ground = GreyOfIntensity(0);
    picture.fill(qRgb(ground, ground, ground));
    ImagePixelSink sink(picture);
    PaintGlyph(glyph, height, sink);
    return picture;
}

QImage CellGlyphPicture(const GlyphRecord& glyph, std::int32_t height, QSize cell) {
    if (glyph.WidthPixels <= 0 || height <= 0 || cell.isEmpty()) {
        return {};
    }
    const auto fits = [](std::int64_t length, std::int64_t room) {
        return static_cast<int>((length + room - 1) / room);
    };
    // Both quotients round up, so the stricter side decides: a 20 x 16 glyph in an 8 x 8 cell
    // gives 3 and 2, hence factor 3 and a 7 x 6 picture.
    const int factor =
        std::max({fits(glyph.WidthPixels, cell.width()), fits(height, cell.height()), 1});
    const QSize size(fits(glyph.WidthPixels, factor), fits(height, factor));
    QImage picture(size, QImage::Format_RGB32);
    const std::int32_t columns = GlyphDataColumns(glyph);
    const std::int32_t rows = GlyphDataRows(glyph, height);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const std::int64_t glyphY = std::int64_t{y} * factor;
        for (int x = 0; x < size.width(); ++x) {
            const std::int64_t glyphX = std::int64_t{x} * factor;
            // Past the stored columns or rows the intensity is 0, so GlyphPixel is not asked for a
            // pixel the glyph's data does not hold.
            const unsigned intensity = glyphX < columns && glyphY < rows
                                           ? GlyphPixel(glyph, static_cast<std::int32_t>(glyphX),
                                                        static_cast<std::int32_t>(glyphY))
                                           : 0;
            const int grey = GreyOfIntensity(intensity);
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return picture;
}

QImage MagnifiedGlyphPicture(const GlyphRecord& glyph, std::int32_t height, int side) {
    const QImage picture = GlyphPicture(glyph, height, QSize(side, side));
    if (picture.isNull()) {
        return picture;
    }
    // The null check above keeps the divisor from being zero. With side 96 an 8 x 16 glyph gives
    // 96 / 16 = 6 and becomes 48 x 96; a 4 x 4 one gives 24, held to 8.
    const int factor =
        std::clamp(side / std::max(picture.width(), picture.height()), 1, LargestMagnification);
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace zarnik::ui
