/*
 * Keeps the label and its raster in step, so that what is shown is what the raster measures. Each
 * setter hands its value to both and then calls FitToText. Painting draws the raster's image, not
 * QLabel's own text.
 */
#include "TestSymbolLabel.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace zarnik::ui {

TestSymbolLabel::TestSymbolLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    raster_.SetFont(font());
    FitToText();
}

void TestSymbolLabel::SetCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(caption);
    raster_.SetText(caption);
    FitToText();
}

void TestSymbolLabel::SetTestFont(const QFont& font) {
    setFont(font);
    raster_.SetFont(font);
    FitToText();
}

void TestSymbolLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, raster_.Image());
}

void TestSymbolLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit DoubleClicked();
    }
    event->accept();
}

void TestSymbolLabel::FitToText() {
    setGeometry(QRect(QPoint(0, 0), raster_.Image().size()));
    // A new caption may have the same size as the old one, and an unchanged geometry brings no
    // repaint.
    update();
}

} // namespace zarnik::ui
