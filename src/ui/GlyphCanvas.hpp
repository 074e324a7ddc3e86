#pragma once

#include "FontDocument.hpp"

#include <QImage>
#include <QWidget>

#include <vector>

namespace zarnik::ui {

// The glyph editor's pixel canvas: the glyph's WidthPixels x Height pixels magnified Zoom()
// times in the sixteen preview greys, pixel (x, y) being the square from (x Z, y Z) to
// ((x + 1) Z - 1, (y + 1) Z - 1). From zoom 6 on, lines part the squares. Columns that a damaged
// record claims but has no bytes for are hatched and cannot be drawn.
//
// It changes no document: it tells what the user draws. The left button draws the current
// intensity, the right button 0, a press-drag-release being one stroke whose every segment is a
// gap-free line; Ctrl + left click picks the intensity under the cursor. From the keyboard the
// arrows move a cursor square, Space draws it in the current intensity and Delete in 0, each one
// stroke, and the hexadecimal digits 0 to F pick an intensity. Ctrl + wheel asks for another zoom.
class GlyphCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit GlyphCanvas(QWidget* parent);

    // Shows a glyph of a font of that height; nullptr shows nothing.
    void ShowGlyph(const GlyphRecord* glyph, std::int32_t height);
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    void SetIntensity(std::uint8_t intensity) { intensity_ = intensity; }
    QPoint CursorPixel() const { return cursor_; }
    // Stops the stroke that the mouse is drawing: what it drew was not taken.
    void CancelStroke() { stroking_ = false; }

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
    bool Drawable(QPoint pixel) const;
    QRect SquareOf(QPoint pixel) const;
    // Draws the line from the last pixel of the stroke to pixel, announcing the pixels that can
    // be drawn and showing them at once.
    void DrawLineTo(QPoint pixel);
    void DrawOne(QPoint pixel, std::uint8_t intensity);
    void MoveCursor(int dx, int dy);
    void Resize();
    void Announce();

    QImage image_;
    QSize glyphSize_{0, 0};
    int zoom_ = 1;
    std::uint8_t intensity_ = 15;
    std::uint8_t strokeIntensity_ = 0;
    bool stroking_ = false;
    Qt::MouseButton strokeButton_ = Qt::NoButton;
    QPoint lastPixel_;
    QPoint cursor_{0, 0};
    int wheelRemainder_ = 0;
};

} // namespace zarnik::ui
