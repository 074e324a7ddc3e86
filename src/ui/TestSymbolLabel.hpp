#pragma once

#include "QtTextRaster.hpp"

#include <QLabel>

namespace zarnik::ui {

// The test symbol as the copy command captures it: the label shows exactly the off-screen image
// of its raster, white on black from its top-left corner, and sizes itself to the text's
// measured box (an empty text measures as one blank).
class TestSymbolLabel final : public QLabel {
    Q_OBJECT

public:
    explicit TestSymbolLabel(QWidget* parent);

    void SetCaption(const QString& caption);
    void SetTestFont(const QFont& font);

    // What the capture reads: the measures and pixels of the caption in the test font.
    TestSymbolRaster& Raster() { return raster_; }

signals:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void FitToText();

    QtTextRaster raster_;
};

} // namespace zarnik::ui
