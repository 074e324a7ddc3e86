#pragma once

#include "FontDocument.hpp"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace zarnik::ui {

// A glyph as the canvas reads it: the record and the font's height; glyph nullptr for none.
struct CanvasGlyph {
    const GlyphRecord* glyph = nullptr;
    std::int32_t height = 0;
};

// The glyph editor's pixel canvas: the glyph's WidthPixels x Height pixels magnified Zoom()
// times in the sixteen preview greys, pixel (x, y) being the square from (x Z, y Z) to
// ((x + 1) Z - 1, (y + 1) Z - 1) of the glyph's place. From zoom 6 on, lines part the squares.
// Columns that a damaged record claims but has no bytes for are hatched and cannot be drawn.
// Optional guides: a line under the baseline's row, and the glyphs before and after drawn faint
// on each side, the glyph's place then starting after the one before.
//
// It keeps no picture of the glyph: every paint reads the pixels it exposes through the source,
// so that a glyph of any height costs no more than the part on the screen, and no glyph that
// the document has since replaced is ever read.
//
// It changes no document: it tells what the user draws. The left button draws the current
// intensity, the right button 0, a press-drag-release being one stroke whose every segment is a
// gap-free line, and a press also moves the cursor square there; Ctrl + left click picks the
// intensity under the cursor. From the keyboard the arrows move a cursor square, Space draws it
// in the current intensity and Delete in 0, each one stroke, and the hexadecimal digits 0 to F
// pick an intensity. Ctrl + wheel asks for another zoom.
class GlyphCanvas final : public QWidget {
    Q_OBJECT

public:
    // The glyph shown (offset 0) and its neighbours (offsets -1 and 1).
    using GlyphSource = std::function<CanvasGlyph(int offset)>;

    GlyphCanvas(GlyphSource source, QWidget* parent);

    // The glyph of the source changed, or another one is shown: sizes and paints it again.
    void GlyphChanged();
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    void SetIntensity(std::uint8_t intensity) { intensity_ = intensity; }
    QPoint CursorPixel() const { return cursor_; }
    // Stops the stroke that the mouse is drawing: what it drew was not taken.
    void CancelStroke() { stroking_ = false; }
    // The guides: the number of rows above the baseline, or none; the neighbours on each side.
    void SetBaseline(std::optional<std::int32_t> ascent);
    void SetNeighboursShown(bool shown);
    // Where the shown glyph's pixel (0, 0) stands on the canvas.
    QPoint GlyphOrigin() const { return {leftMargin_, 0}; }
    // The one image the canvas keeps, reused by every paint: at most the part painted.
    QSize PaintBufferSize() const { return paintBuffer_.size(); }

signals:
    void StrokeBegan();
    void PixelsDrawn(const std::vector<PixelChange>& changes);
    void StrokeEnded();
    void IntensityPicked(int intensity);
    void ZoomStepped(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPoint PixelAt(QPointF position) const;
    // The pixels of the shown glyph that hold bytes.
    QRect DataRect() const;
    bool Drawable(QPoint pixel) const;
    std::uint8_t IntensityAt(QPoint pixel) const;
    QRect SquareOf(QPoint pixel) const;
    // Paints the pixels of a glyph that fall in exposed, its pixel (0, 0) at origin.
    void PaintPixels(QPainter& painter, const CanvasGlyph& shown, QPoint origin,
                     const QRect& exposed);
    void PaintGuides(QPainter& painter, const QRect& exposed);
    // Draws the line from the last pixel of the stroke to pixel, announcing the pixels that can
    // be drawn and showing them at once.
    void DrawLineTo(QPoint pixel);
    void DrawOne(QPoint pixel, std::uint8_t intensity);
    void MoveCursor(int dx, int dy);
    void PlaceCursor(QPoint pixel);
    void Resize();
    void Announce();

    GlyphSource source_;
    QImage paintBuffer_;
    QSize glyphSize_{0, 0};
    int leftMargin_ = 0;
    int rightMargin_ = 0;
    int zoom_ = 1;
    std::optional<std::int32_t> baseline_;
    bool neighboursShown_ = false;
    std::uint8_t intensity_ = 15;
    std::uint8_t strokeIntensity_ = 0;
    bool stroking_ = false;
    Qt::MouseButton strokeButton_ = Qt::NoButton;
    QPoint lastPixel_;
    QPoint cursor_{0, 0};
    int wheelRemainder_ = 0;
};

} // namespace zarnik::ui
