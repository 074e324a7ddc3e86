/*
 * Keeps a picture cut to the visible part, paints glyphs into it and copies it to the widget.
 * SetPictureSize starts a fresh ground; PaintGlyph adds to whatever picture is there, so the size
 * has to be set first.
 */
#include "PreviewImage.hpp"

#include "GlyphPainter.hpp"
#include "ImagePixelSink.hpp"

#include <QPainter>

#include <algorithm>

namespace zarnik::ui {

PreviewImage::PreviewImage(QSize visiblePart, QWidget* parent)
    : QWidget(parent), visiblePart_(visiblePart) {}

void PreviewImage::SetPictureSize(int width, int height) {
    const QSize kept(std::min(width, visiblePart_.width()),
                     std::min(height, visiblePart_.height()));
    if (kept.isEmpty()) {
        picture_ = QImage();
    } else {
        picture_ = QImage(kept, QImage::Format_RGB32);
        picture_.fill(qRgb(GreyOfIntensity(0), GreyOfIntensity(0), GreyOfIntensity(0)));
    }
    update();
}

void PreviewImage::PaintGlyph(const GlyphRecord& glyph, std::int32_t height) {
    ImagePixelSink sink(picture_);
    // Qualified, because the member of the same name hides the free function that does the
    // painting.
    zarnik::PaintGlyph(glyph, height, sink);
    update();
}

void PreviewImage::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    emit DoubleClicked();
}

void PreviewImage::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

} // namespace zarnik::ui
