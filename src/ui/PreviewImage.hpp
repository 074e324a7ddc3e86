#pragma once

#include "FontTypes.hpp"

#include <QImage>
#include <QWidget>

#include <cstdint>

namespace zarnik::ui {

// The glyph preview's picture control. The picture is drawn 1:1 from the top-left corner, never
// stretched or centred; where it does not reach, the parent's ground shows through. A double-click
// asks for the glyph editor. Only the part
// of a picture that lies within visiblePart is kept: it is all that can ever be seen, and a
// damaged glyph size in a file must not make the editor allocate gigabytes.
class PreviewImage final : public QWidget {
    Q_OBJECT

public:
    PreviewImage(QSize visiblePart, QWidget* parent);

    // A new picture of that size, every pixel in the ground grey of intensity 0; a side of zero
    // or less leaves the picture empty.
    void SetPictureSize(int width, int height);
    // Another visible part, for the pictures set after it.
    void SetVisiblePart(QSize visiblePart) { visiblePart_ = visiblePart; }
    // Paints a glyph of a font of the given height into the picture as it is sized.
    void PaintGlyph(const GlyphRecord& glyph, std::int32_t height);

    const QImage& Picture() const { return picture_; }

signals:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QSize visiblePart_;
    QImage picture_;
};

} // namespace zarnik::ui
