#include "GlyphPicture.hpp"

#include "GlyphPainter.hpp"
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
    const int ground = GreyOfIntensity(0);
    picture.fill(qRgb(ground, ground, ground));
    ImagePixelSink sink(picture);
    PaintGlyph(glyph, height, sink);
    return picture;
}

QImage MagnifiedGlyphPicture(const GlyphRecord& glyph, std::int32_t height, int side) {
    const QImage picture = GlyphPicture(glyph, height, QSize(side, side));
    if (picture.isNull()) {
        return picture;
    }
    const int factor =
        std::clamp(side / std::max(picture.width(), picture.height()), 1, LargestMagnification);
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace zarnik::ui
