#include "QtTextRaster.hpp"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace zarnik {

namespace {

// Grey-scale smoothing only: a sub-pixel rendering would tint the edges and make red lie.
QFont GreyScaleAntialiased(QFont font) {
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

} // namespace

QtTextRaster::QtTextRaster() : font_(GreyScaleAntialiased(QFont())) {
    Render();
}

QtTextRaster::QtTextRaster(const QFont& font, const QString& text)
    : font_(GreyScaleAntialiased(font)), text_(text) {
    Render();
}

void QtTextRaster::SetFont(const QFont& font) {
    font_ = GreyScaleAntialiased(font);
    Render();
}

void QtTextRaster::SetText(const QString& text) {
    text_ = text;
    Render();
}

std::int32_t QtTextRaster::TextWidth(const std::string& text) {
    return text == textUtf8_ ? textWidth_
                             : QFontMetrics(font_).horizontalAdvance(QString::fromStdString(text));
}

std::int32_t QtTextRaster::TextHeight(const std::string&) {
    return QFontMetrics(font_).height();
}

std::int32_t LineHeightOf(const QFont& font) {
    return QFontMetrics(GreyScaleAntialiased(font)).height();
}

LineMetrics LineMetricsOf(const QFont& font) {
    const QFontMetrics metrics(GreyScaleAntialiased(font));
    return {metrics.ascent(), metrics.descent()};
}

std::uint32_t QtTextRaster::PixelColor(std::int32_t x, std::int32_t y) {
    if (!image_.valid(x, y)) {
        return 0;
    }
    const QRgb pixel = image_.pixel(x, y);
    return static_cast<std::uint32_t>(qRed(pixel)) |
           static_cast<std::uint32_t>(qGreen(pixel)) << 8 |
           static_cast<std::uint32_t>(qBlue(pixel)) << 16;
}

void QtTextRaster::ReadReds(std::int32_t y, std::span<std::uint8_t> reds) {
    std::ranges::fill(reds, std::uint8_t{0});
    if (y < 0 || y >= image_.height()) {
        return;
    }
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    const std::size_t inside = std::min(reds.size(), static_cast<std::size_t>(image_.width()));
    std::transform(line, line + inside, reds.begin(),
                   [](QRgb pixel) { return static_cast<std::uint8_t>(qRed(pixel)); });
}

void QtTextRaster::Render() {
    const QFontMetrics metrics(font_);
    // The measures take UTF-8, which a text holding a lone surrogate does not survive unchanged.
    textUtf8_ = text_.toStdString();
    const QString measured = QString::fromStdString(textUtf8_);
    textWidth_ = metrics.horizontalAdvance(measured);
    const int shownWidth = text_.isEmpty()     ? metrics.horizontalAdvance(QStringLiteral(" "))
                           : measured == text_ ? textWidth_
                                               : metrics.horizontalAdvance(text_);
    const QSize size(std::max(shownWidth, 1), std::max(metrics.height(), 1));
    // The same picture, when it has the size, keeps its paint engine from one text to the next.
    if (image_.size() != size || !image_.isDetached()) {
        image_ = QImage(size, QImage::Format_RGB32);
    }
    // Without memory for the picture the text reads as nothing drawn, every pixel black.
    if (image_.isNull()) {
        return;
    }
    image_.fill(Qt::black);
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font_);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(0, metrics.ascent()), text_);
}

} // namespace zarnik
