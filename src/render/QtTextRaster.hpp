#pragma once

#include "GlyphCapture.hpp"

#include <QFont>
#include <QImage>
#include <QString>

#include <string>

namespace zarnik {

// Draws a text white on black at one pixel per pixel into an off-screen image, with grey-scale
// anti-aliasing only, so that red is a true intensity. The image is what the test label shows
// and what the capture reads, whatever covers the window.
class QtTextRaster final : public TestSymbolRaster {
public:
    QtTextRaster();
    explicit QtTextRaster(const QFont& font, const QString& text = {});

    void SetFont(const QFont& font);
    void SetText(const QString& text);
    const QFont& Font() const { return font_; }
    const QString& Text() const { return text_; }

    // The rendered current text; an empty text shows as one blank.
    const QImage& Image() const { return image_; }

    std::int32_t TextWidth(const std::string& text) override;
    std::int32_t TextHeight(const std::string& text) override;
    // Black outside the image, as the ground around the label reads.
    std::uint32_t PixelColor(std::int32_t x, std::int32_t y) override;
    // Straight from the image's row, black outside it as above.
    void ReadReds(std::int32_t y, std::span<std::uint8_t> reds) override;

private:
    void Render();

    QFont font_;
    QString text_;
    // The current text as the measures are asked for it, and its width, measured once.
    std::string textUtf8_;
    std::int32_t textWidth_ = 0;
    QImage image_;
};

// The line height the raster measures for every text in the font: ascent plus descent.
std::int32_t LineHeightOf(const QFont& font);

// The rows of the line above the baseline (ascent) and below it (descent), as the raster draws.
struct LineMetrics {
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
};
LineMetrics LineMetricsOf(const QFont& font);

} // namespace zarnik
