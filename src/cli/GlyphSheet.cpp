/*
 * Paints the glyphs of a font into one palette image: a grid of cells, each with the glyph's
 * number above its pixels. PaintGlyphSheet derives one cell size from the widest glyph and the
 * label, refuses sheets over the size limits before it allocates the image, then fills the cells
 * in order. The image's bytes are palette indices from the start, and the colour table is attached
 * last because painting labels can still add shades to it. The helpers write straight into scan
 * lines without checking bounds, so they rely on the cell arithmetic.
 */
#include "GlyphSheet.hpp"

#include "GlyphPainter.hpp"
#include "GlyphPixels.hpp"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace zarnik::cli {

namespace {

constexpr int GridLine = 1;
constexpr int LabelMargin = 2;
constexpr int LabelPixelSize = 10;
const QRgb GridColor = qRgb(112, 128, 144);
const QRgb LabelGround = qRgb(255, 255, 255);
const QRgb LabelInk = qRgb(0, 0, 0);
const QRgb GlyphGround = qRgb(0, 0, 255);

// The first sixteen entries are the glyph greys, so that an intensity is its own index.
constexpr int GreyCount = MaxIntensity + 1;
// These indices must match the order in which SheetPalette's constructor adds its colours: greys
// at 0 to 15, the grid at 16, the label ground at 17.
constexpr int GridIndex = GreyCount;
constexpr int LabelGroundIndex = GreyCount + 1;
// The index skipped here, 18, belongs to LabelInk. It needs no constant because label pixels find
// it through IndexOf.
constexpr int GlyphGroundIndex = GreyCount + 3;
constexpr int PaletteSize = 256;

// Grey smoothing only, so that the labels' shades, all greys, fit the palette.
QFont LabelFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(LabelPixelSize);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

// The sheet's colour table: fixed entries first, then the shades the labels' smoothing gives, in
// the order they appear.
class SheetPalette {
public:
    SheetPalette() {
        for (int n = 0; n < GreyCount; ++n) {
            const std::uint8_t grey = GreyOfIntensity(static_cast<unsigned>(n));
            Add(qRgb(grey, grey, grey));
        }
        Add(GridColor);
        Add(LabelGround);
        Add(LabelInk);
        Add(GlyphGround);
    }

    // A shade beyond the table's 256 entries takes the nearest entry; the labels' greys would have
    // to use 255 of the 256 levels for that to happen.
    std::uint8_t IndexOf(QRgb colour) {
        const auto known = indices_.find(colour);
        if (known != indices_.end()) {
            return known->second;
        }
        // With 255 entries one more still fits and gets index 255, the highest a byte holds. Add
        // relies on this check, as a larger index would wrap.
        if (colours_.size() < PaletteSize) {
            return Add(colour);
        }
        const auto distance = [colour](QRgb entry) {
            const int red = qRed(entry) - qRed(colour);
            const int green = qGreen(entry) - qGreen(colour);
            const int blue = qBlue(entry) - qBlue(colour);
            return red * red + green * green + blue * blue;
        };
        const auto nearest =
            std::min_element(colours_.begin(), colours_.end(), [&](QRgb left, QRgb right) {
                return distance(left) < distance(right);
            });
        // Only the map learns the shade: its next pixel skips the search, and the colour table
        // stays at 256 entries.
        return indices_.emplace(colour, static_cast<std::uint8_t>(nearest - colours_.begin()))
            .first->second;
    }

    const QList<QRgb>& Colours() const { return colours_; }

private:
    // If a colour is added twice, emplace keeps the first index. Both entries hold the same
    // colour, so either one paints alike.
    std::uint8_t Add(QRgb colour) {
        const auto index = static_cast<std::uint8_t>(colours_.size());
        colours_.push_back(colour);
        indices_.emplace(colour, index);
        return index;
    }

    QList<QRgb> colours_;
    std::unordered_map<QRgb, std::uint8_t> indices_;
};

void FillRect(QImage& sheet, QPoint origin, std::int64_t width, std::int64_t height,
              std::uint8_t index) {
    // QImage pads its scan lines to a multiple of four bytes, so the rectangle is filled line by
    // line and not as one block.
    for (std::int64_t y = 0; y < height; ++y) {
        std::memset(sheet.scanLine(origin.y() + static_cast<int>(y)) + origin.x(), index,
                    static_cast<std::size_t>(width));
    }
}

// The label strips are drawn in true colour, as text needs, and copied in through the palette.
class LabelPainter {
public:
    // The palette is held by reference and must outlive the painter. Sharing it is how shades
    // found in the labels reach the sheet's colour table.
    LabelPainter(const QFont& font, int width, int height, SheetPalette& palette)
        : font_(font), metrics_(font), strip_(width, height, QImage::Format_RGB32),
          palette_(palette) {}

    bool IsNull() const { return strip_.isNull(); }

    void Paint(QImage& sheet, QPoint origin, int number) {
        // One strip serves all the labels, so the previous number has to be wiped first.
        strip_.fill(LabelGround);
        {
            // The inner block ends the painter, and with it the drawing, before the strip's pixels
            // are read.
            QPainter painter(&strip_);
            painter.setFont(font_);
            painter.setPen(QColor(LabelInk));
            // drawText takes the baseline and not the top of the text, hence the ascent below the
            // margin.
            painter.drawText(QPoint(LabelMargin, LabelMargin + metrics_.ascent()),
                             QString::number(number));
        }
        for (int y = 0; y < strip_.height(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(strip_.constScanLine(y));
            std::uint8_t* to = sheet.scanLine(origin.y() + y) + origin.x();
            for (int x = 0; x < strip_.width(); ++x) {
                // Ground pixels are recognised first and need no lookup in the map.
                to[x] = from[x] == LabelGround ? LabelGroundIndex : palette_.IndexOf(from[x]);
            }
        }
    }

private:
    QFont font_;
    QFontMetrics metrics_;
    QImage strip_;
    SheetPalette& palette_;
};

// Each glyph pixel as a square of scale x scale: a row is widened once and copied scale times.
void PaintScaledGlyph(QImage& sheet, QPoint origin, const GlyphRecord& glyph,
                      std::int32_t fontHeight, std::int32_t columns, int scale,
                      std::vector<std::uint8_t>& row) {
    if (columns <= 0) {
        return;
    }
    // Where the data has fewer rows than the font's height, the lines below keep the ground
    // painted before this call.
    const std::int32_t rows = GlyphDataRows(glyph, fontHeight);
    row.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(scale));
    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            // The intensity is written unchanged, as it is its own palette index.
            std::memset(row.data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(scale),
                        GlyphPixel(glyph, x, y), static_cast<std::size_t>(scale));
        }
        for (int dy = 0; dy < scale; ++dy) {
            std::memcpy(sheet.scanLine(origin.y() + y * scale + dy) + origin.x(), row.data(),
                        row.size());
        }
    }
}

} // namespace

// Columns without data are cut off: WidthPixels 7 with WidthBytes 3 shows 6, and a negative
// WidthPixels shows 0. WidthBytes must not be negative, because std::clamp needs a lower bound
// that is not above the upper one.
std::int64_t ShownWidth(const GlyphRecord& glyph) {
    return std::clamp<std::int64_t>(glyph.WidthPixels, 0, 2 * std::int64_t{glyph.WidthBytes});
}

GlyphSheet PaintGlyphSheet(const FontDocument& document, int scale) {
    const QFont labelFont = LabelFont();
    const QFontMetrics labelMetrics(labelFont);
    // Measured on the number of table slots and not on the glyph count, so labels have the same
    // width in every font.
    const int labelWidth =
        labelMetrics.horizontalAdvance(QString::number(GlyphTableSlots)) + 2 * LabelMargin;
    const int labelHeight = labelMetrics.height() + LabelMargin;

    std::int64_t widest = 0;
    for (const GlyphRecord& glyph : document.Glyphs()) {
        widest = std::max(widest, ShownWidth(glyph));
    }
    // When no glyph shows a column, the cells shrink to their labels. A negative Height counts as
    // 0.
    const std::int64_t fontHeight = widest > 0 ? std::max(document.Header().Height, 0) : 0;
    // Never less than the label's width; otherwise cellWidth - labelWidth below would go negative
    // and reach memset as a huge size.
    const std::int64_t cellWidth = std::max<std::int64_t>(widest * scale, labelWidth);
    const std::int64_t cellHeight = labelHeight + fontHeight * scale;
    // Rounds up, so one glyph more than a full row opens another. An empty font still gets one row
    // of blank cells.
    const std::int64_t rows = std::max((document.GlyphCount() + GridColumns - 1) / GridColumns, 1);
    GlyphSheet result;
    // Each cell brings the grid line on its left, and the last term closes the right edge. Cells
    // 30 wide start at x = 1, 32 and 63.
    result.width = GridColumns * (cellWidth + GridLine) + GridLine;
    result.height = rows * (cellHeight + GridLine) + GridLine;
    // The size is already in the result, so a caller can name it even for a refused sheet. The
    // sides are tested before their product is formed and before they are cast to int.
    if (result.width > LargestSheetSide || result.height > LargestSheetSide) {
        result.problem = GlyphSheet::Problem::SideTooLong;
        return result;
    }
    if (result.width * result.height > LargestSheetPixels) {
        result.problem = GlyphSheet::Problem::TooManyPixels;
        return result;
    }
    QImage sheet(static_cast<int>(result.width), static_cast<int>(result.height),
                 QImage::Format_Indexed8);
    SheetPalette palette;
    // Only the number's own width is drawn as text; the strip beyond it is ground.
    LabelPainter labels(labelFont, labelWidth, labelHeight, palette);
    if (sheet.isNull() || labels.IsNull()) {
        result.problem = GlyphSheet::Problem::OutOfMemory;
        return result;
    }
    // No code draws the grid lines: they are what stays visible of this fill between the cells, so
    // it has to come first.
    sheet.fill(GridIndex);

    const auto cellOrigin = [&](int index) {
        return QPoint(static_cast<int>(GridLine + (index % GridColumns) * (cellWidth + GridLine)),
                      static_cast<int>(GridLine + (index / GridColumns) * (cellHeight + GridLine)));
    };
    std::vector<std::uint8_t> row;
    for (int index = 0; index < rows * GridColumns; ++index) {
        const QPoint origin = cellOrigin(index);
        // Cells after the last glyph are painted as blank label ground, or they would show as
        // blocks of grid colour.
        if (index >= document.GlyphCount()) {
            FillRect(sheet, origin, cellWidth, cellHeight, LabelGroundIndex);
            continue;
        }
        labels.Paint(sheet, origin, index + 1);
        FillRect(sheet, origin + QPoint(labelWidth, 0), cellWidth - labelWidth, labelHeight,
                 LabelGroundIndex);
        const QPoint glyphOrigin = origin + QPoint(0, labelHeight);
        // The ground covers the whole glyph area first, so it stays visible to the right of a
        // glyph narrower than the cell.
        FillRect(sheet, glyphOrigin, cellWidth, fontHeight * scale, GlyphGroundIndex);
        const GlyphRecord& glyph = document.Glyph(index);
        PaintScaledGlyph(sheet, glyphOrigin, glyph, static_cast<std::int32_t>(fontHeight),
                         static_cast<std::int32_t>(ShownWidth(glyph)), scale, row);
    }
    sheet.setColorTable(palette.Colours());
    result.image = std::move(sheet);
    return result;
}

} // namespace zarnik::cli
