#include "GlyphCanvas.hpp"

#include "GlyphPainter.hpp"
#include "GlyphPixels.hpp"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zarnik::ui {

namespace {

constexpr int LinesFromZoom = 6;
constexpr int WheelStep = 120;

QRgb GreyRgb(std::uint8_t intensity) {
    const int grey = GreyOfIntensity(intensity);
    return qRgb(grey, grey, grey);
}

// The pixels of the line from one pixel to another, both included, without gaps.
std::vector<QPoint> LinePixels(QPoint from, QPoint to) {
    std::vector<QPoint> pixels;
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    QPoint at = from;
    while (true) {
        pixels.push_back(at);
        if (at == to) {
            return pixels;
        }
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            at.rx() += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            at.ry() += stepY;
        }
    }
}

// The intensity a key types as one hexadecimal digit, or -1.
int HexDigit(const QString& text) {
    bool isNumber = false;
    const int value = text.size() == 1 ? text.toInt(&isNumber, 16) : -1;
    return isNumber ? value : -1;
}

} // namespace

GlyphCanvas::GlyphCanvas(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Пиксели символа"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Resize();
}

void GlyphCanvas::ShowGlyph(const GlyphRecord* glyph, std::int32_t height) {
    if (glyph == nullptr) {
        glyphSize_ = QSize(0, 0);
        image_ = QImage();
    } else {
        glyphSize_ = QSize(std::max(glyph->WidthPixels, 0), std::max(height, 0));
        const std::int32_t columns = GlyphDataColumns(*glyph);
        const std::int32_t rows = GlyphDataRows(*glyph, height);
        image_ = QImage(columns, rows, QImage::Format_RGB32);
        for (std::int32_t y = 0; y < rows; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (std::int32_t x = 0; x < columns; ++x) {
                line[x] = GreyRgb(GlyphPixel(*glyph, x, y));
            }
        }
    }
    cursor_.setX(std::clamp(cursor_.x(), 0, std::max(image_.width() - 1, 0)));
    cursor_.setY(std::clamp(cursor_.y(), 0, std::max(image_.height() - 1, 0)));
    Resize();
    update();
    Announce();
}

void GlyphCanvas::SetZoom(int zoom) {
    zoom_ = std::max(zoom, 1);
    Resize();
    update();
}

void GlyphCanvas::Resize() {
    // A damaged height must not ask for a widget larger than Qt can make.
    const auto side = [this](int pixels) {
        return static_cast<int>(
            std::min<std::int64_t>(std::int64_t{pixels} * zoom_, QWIDGETSIZE_MAX));
    };
    setFixedSize(side(glyphSize_.width()), side(glyphSize_.height()));
}

QPoint GlyphCanvas::PixelAt(QPointF position) const {
    return {static_cast<int>(std::floor(position.x() / zoom_)),
            static_cast<int>(std::floor(position.y() / zoom_))};
}

bool GlyphCanvas::Drawable(QPoint pixel) const {
    return image_.rect().contains(pixel);
}

QRect GlyphCanvas::SquareOf(QPoint pixel) const {
    return {pixel.x() * zoom_, pixel.y() * zoom_, zoom_, zoom_};
}

void GlyphCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, QBrush(QColor(96, 96, 160), Qt::BDiagPattern));
    painter.fillRect(exposed.intersected(rect()), QBrush(QColor(40, 40, 80), Qt::BDiagPattern));

    const QRect pixels = QRect(PixelAt(exposed.topLeft()), PixelAt(exposed.bottomRight()))
                             .intersected(image_.rect());
    if (!pixels.isEmpty()) {
        const QRect target(pixels.x() * zoom_, pixels.y() * zoom_, pixels.width() * zoom_,
                           pixels.height() * zoom_);
        painter.drawImage(target, image_, pixels);
        if (zoom_ >= LinesFromZoom) {
            painter.setPen(QColor(80, 80, 150, 170));
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const int lineX = (x + 1) * zoom_ - 1;
                painter.drawLine(lineX, target.top(), lineX, target.bottom());
            }
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                const int lineY = (y + 1) * zoom_ - 1;
                painter.drawLine(target.left(), lineY, target.right(), lineY);
            }
        }
    }
    if (hasFocus() && Drawable(cursor_)) {
        painter.setPen(QPen(QColor(255, 96, 0), 1));
        painter.drawRect(SquareOf(cursor_).adjusted(0, 0, -1, -1));
    }
}

void GlyphCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint pixel = PixelAt(event->position());
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier) != 0) {
        if (Drawable(pixel)) {
            emit IntensityPicked(qRed(image_.pixel(pixel)) >> 4);
        }
        return;
    }
    if (stroking_ || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) {
        return;
    }
    stroking_ = true;
    strokeButton_ = event->button();
    strokeIntensity_ = event->button() == Qt::LeftButton ? intensity_ : 0;
    emit StrokeBegan();
    lastPixel_ = pixel;
    DrawLineTo(pixel);
}

void GlyphCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (stroking_) {
        DrawLineTo(PixelAt(event->position()));
    }
}

void GlyphCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (stroking_ && event->button() == strokeButton_) {
        stroking_ = false;
        emit StrokeEnded();
    }
}

void GlyphCanvas::DrawLineTo(QPoint pixel) {
    std::vector<PixelChange> changes;
    for (const QPoint& at : LinePixels(lastPixel_, pixel)) {
        if (Drawable(at)) {
            changes.push_back({at.x(), at.y(), strokeIntensity_});
            image_.setPixel(at, GreyRgb(strokeIntensity_));
            update(SquareOf(at));
        }
    }
    lastPixel_ = pixel;
    if (!changes.empty()) {
        emit PixelsDrawn(changes);
    }
}

void GlyphCanvas::DrawOne(QPoint pixel, std::uint8_t intensity) {
    if (!Drawable(pixel) || stroking_) {
        return;
    }
    emit StrokeBegan();
    image_.setPixel(pixel, GreyRgb(intensity));
    update(SquareOf(pixel));
    emit PixelsDrawn({PixelChange{pixel.x(), pixel.y(), intensity}});
    emit StrokeEnded();
    Announce();
}

void GlyphCanvas::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        MoveCursor(-1, 0);
        break;
    case Qt::Key_Right:
        MoveCursor(1, 0);
        break;
    case Qt::Key_Up:
        MoveCursor(0, -1);
        break;
    case Qt::Key_Down:
        MoveCursor(0, 1);
        break;
    case Qt::Key_Space:
        DrawOne(cursor_, intensity_);
        break;
    case Qt::Key_Delete:
        DrawOne(cursor_, 0);
        break;
    default:
        if (const int intensity = HexDigit(event->text()); intensity >= 0) {
            emit IntensityPicked(intensity);
            break;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void GlyphCanvas::MoveCursor(int dx, int dy) {
    if (image_.isNull()) {
        return;
    }
    const QRect before = SquareOf(cursor_);
    cursor_.setX(std::clamp(cursor_.x() + dx, 0, image_.width() - 1));
    cursor_.setY(std::clamp(cursor_.y() + dy, 0, image_.height() - 1));
    update(before);
    update(SquareOf(cursor_));
    Announce();
}

void GlyphCanvas::wheelEvent(QWheelEvent* event) {
    if ((event->modifiers() & Qt::ControlModifier) == 0) {
        event->ignore();
        return;
    }
    event->accept();
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / WheelStep;
    wheelRemainder_ -= steps * WheelStep;
    if (steps != 0) {
        emit ZoomStepped(steps);
    }
}

void GlyphCanvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update(SquareOf(cursor_));
}

void GlyphCanvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update(SquareOf(cursor_));
}

// Tells assistive technology where the cursor square stands and what it holds.
void GlyphCanvas::Announce() {
    if (!Drawable(cursor_)) {
        setAccessibleDescription(QString());
        return;
    }
    setAccessibleDescription(QStringLiteral("Пиксель %1, %2: яркость %3")
                                 .arg(cursor_.x())
                                 .arg(cursor_.y())
                                 .arg(qRed(image_.pixel(cursor_)) >> 4));
    if (hasFocus()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

} // namespace zarnik::ui
