#pragma once

#include "PixelSink.hpp"

#include <QImage>

namespace zarnik::ui {

// Lets the glyph painter write its greys into an RGB image.
class ImagePixelSink final : public PixelSink {
public:
    explicit ImagePixelSink(QImage& image) : image_(image) {}

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void SetPixel(int x, int y, std::uint8_t grey) override {
        image_.setPixel(x, y, qRgb(grey, grey, grey));
    }

private:
    QImage& image_;
};

} // namespace zarnik::ui
