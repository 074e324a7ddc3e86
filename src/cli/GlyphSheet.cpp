#include "GlyphSheet.hpp"

#include "GlyphPainter.hpp"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace zarnik::cli {

namespace {

constexpr int Columns = 16;
constexpr int GridLine = 1;
constexpr int LabelMargin = 2;
constexpr int LabelPixelSize = 10;
const QColor GridColor(112, 128, 144);
const QColor LabelGround(Qt::white);
const QColor LabelInk(Qt::black);
const QColor GlyphGround(Qt::blue);

QFont LabelFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(LabelPixelSize);
    return font;
}

// A glyph's box in the sheet, each pixel a square of scale x scale.
class CellSink final : public PixelSink {
public:
    CellSink(QImage& sheet, QPoint origin, int width, int height, int scale)
        : sheet_(sheet), origin_(origin), width_(width), height_(height), scale_(scale) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetPixel(int x, int y, std::uint8_t grey) override {
        const QRgb colour = qRgb(grey, grey, grey);
        for (int dy = 0; dy < scale_; ++dy) {
            auto* line = reinterpret_cast<QRgb*>(sheet_.scanLine(origin_.y() + y * scale_ + dy));
            std::fill_n(line + origin_.x() + x * scale_, scale_, colour);
        }
    }

private:
    QImage& sheet_;
    QPoint origin_;
    int width_;
    int height_;
    int scale_;
};

} // namespace

std::int64_t ShownWidth(const GlyphRecord& glyph) {
    return std::clamp<std::int64_t>(glyph.WidthPixels, 0, 2 * std::int64_t{glyph.WidthBytes});
}

GlyphSheet PaintGlyphSheet(const FontDocument& document, int scale) {
    const QFont labelFont = LabelFont();
    const QFontMetrics labelMetrics(labelFont);
    const int labelWidth =
        labelMetrics.horizontalAdvance(QString::number(GlyphTableSlots)) + 2 * LabelMargin;
    const int labelHeight = labelMetrics.height() + LabelMargin;

    std::int64_t widest = 0;
    for (const GlyphRecord& glyph : document.Glyphs()) {
        widest = std::max(widest, ShownWidth(glyph));
    }
    const std::int64_t fontHeight = widest > 0 ? std::max(document.Header().Height, 0) : 0;
    const std::int64_t cellWidth = std::max<std::int64_t>(widest * scale, labelWidth);
    const std::int64_t cellHeight = labelHeight + fontHeight * scale;
    const std::int64_t rows = std::max((document.GlyphCount() + Columns - 1) / Columns, 1);
    GlyphSheet result;
    result.width = Columns * (cellWidth + GridLine) + GridLine;
    result.height = rows * (cellHeight + GridLine) + GridLine;
    if (result.width > LargestSheetSide || result.height > LargestSheetSide) {
        result.problem = GlyphSheet::Problem::SideTooLong;
        return result;
    }
    if (result.width * result.height > LargestSheetPixels) {
        result.problem = GlyphSheet::Problem::TooManyPixels;
        return result;
    }
    QImage sheet(static_cast<int>(result.width), static_cast<int>(result.height),
                 QImage::Format_RGB32);
    if (sheet.isNull()) {
        result.problem = GlyphSheet::Problem::OutOfMemory;
        return result;
    }
    sheet.fill(GridColor);

    const auto cellOrigin = [&](int index) {
        return QPoint(static_cast<int>(GridLine + (index % Columns) * (cellWidth + GridLine)),
                      static_cast<int>(GridLine + (index / Columns) * (cellHeight + GridLine)));
    };
    {
        QPainter painter(&sheet);
        painter.setFont(labelFont);
        painter.setPen(LabelInk);
        for (int index = 0; index < rows * Columns; ++index) {
            const QPoint origin = cellOrigin(index);
            painter.fillRect(
                QRect(origin, QSize(static_cast<int>(cellWidth), static_cast<int>(cellHeight))),
                LabelGround);
            if (index >= document.GlyphCount()) {
                continue;
            }
            painter.drawText(origin + QPoint(LabelMargin, LabelMargin + labelMetrics.ascent()),
                             QString::number(index + 1));
            painter.fillRect(
                QRect(origin + QPoint(0, labelHeight),
                      QSize(static_cast<int>(cellWidth), static_cast<int>(fontHeight * scale))),
                GlyphGround);
        }
    }
    for (int index = 0; index < document.GlyphCount(); ++index) {
        const GlyphRecord& glyph = document.Glyph(index);
        CellSink sink(sheet, cellOrigin(index) + QPoint(0, labelHeight),
                      static_cast<int>(ShownWidth(glyph)), static_cast<int>(fontHeight), scale);
        PaintGlyph(glyph, document.Header().Height, sink);
    }
    result.image = std::move(sheet);
    return result;
}

} // namespace zarnik::cli
