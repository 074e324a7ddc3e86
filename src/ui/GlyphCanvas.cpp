/*
 * Paints a glyph as a grid of zoomed pixels, with dimmed neighbours beside it if wanted, and turns
 * mouse, keys and wheel into signals. The canvas changes no pixel itself: it asks source_ for the
 * glyph whenever it needs one, 0 being the shown glyph and -1 and 1 its neighbours, and sends
 * edits as PixelsDrawn between StrokeBegan and StrokeEnded. The glyph's size and the margins are
 * cached, so GlyphChanged must follow a change of glyph or size. PixelAt and SquareOf convert
 * between widget and glyph coordinates, and DataRect bounds what can be edited.
 */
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
#include <utility>

namespace zarnik::ui {

namespace {

// Grid lines appear from this zoom on; each takes one screen pixel of a square, a sixth of its
// width here and more at smaller zooms.
constexpr int LinesFromZoom = 6;
// Qt reports an ordinary wheel notch as 120, in eighths of a degree.
constexpr int WheelStep = 120;
constexpr double NeighbourOpacity = 0.35;
// The pixels a paint turns into an image at a time, in bands of rows.
constexpr int PaintBufferPixels = 1 << 16;

// Integer division rounds towards zero and would put -1 / 8 into pixel 0; the floor gives -1,
// which lies outside the glyph.
int FloorDivide(int value, int divisor) {
    return static_cast<int>(std::floor(static_cast<double>(value) / divisor));
}

QRgb GreyRgb(std::uint8_t intensity) {
    const int grey = GreyOfIntensity(intensity);
    return qRgb(grey, grey, grey);
}

// The pixels of the line from one pixel to another, both included, without gaps.
std::vector<QPoint> LinePixels(QPoint from, QPoint to) {
    // Bresenham's algorithm: error tells which axis lags, and one turn may step along both. From
    // (0, 0) to (3, 1) it gives (0, 0), (1, 0), (2, 1), (3, 1); equal ends give a single pixel.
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
    // The length test keeps out longer text such as "ff", which toInt would accept, and the empty
    // text of keys that type nothing.
    const int value = text.size() == 1 ? text.toInt(&isNumber, 16) : -1;
    return isNumber ? value : -1;
}

} // namespace

GlyphCanvas::GlyphCanvas(GlyphSource source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)) {
    setAccessibleName(QStringLiteral("Пиксели символа"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so paintEvent must cover the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Resize();
}

void GlyphCanvas::GlyphChanged() {
    const CanvasGlyph shown = source_(0);
    glyphSize_ = shown.glyph == nullptr
                     ? QSize(0, 0)
                     : QSize(std::max(shown.glyph->WidthPixels, 0), std::max(shown.height, 0));
    // Resize comes before DataRect, which reads the new width and margins. The cursor is then
    // pulled inside: column 9 becomes 7 in a glyph of 8 columns, and an empty glyph puts it at (0,
    // 0).
    Resize();
    const QRect reach = DataRect();
    cursor_.setX(std::clamp(cursor_.x(), 0, std::max(reach.width() - 1, 0)));
    cursor_.setY(std::clamp(cursor_.y(), 0, std::max(reach.height() - 1, 0)));
    update();
    Announce();
}

void GlyphCanvas::SetZoom(int zoom) {
    // The zoom is a divisor throughout, so it must not fall below 1.
    zoom_ = std::max(zoom, 1);
    Resize();
    update();
}

void GlyphCanvas::SetBaseline(std::optional<std::int32_t> ascent) {
    baseline_ = ascent;
    update();
}

void GlyphCanvas::SetNeighboursShown(bool shown) {
    neighboursShown_ = shown;
    // The neighbours take up width of their own, so showing or hiding them moves the glyph.
    Resize();
    update();
}

void GlyphCanvas::Resize() {
    // A damaged height must not ask for a widget larger than Qt can make.
    const auto side = [this](std::int64_t pixels) {
        // The product is 64-bit and is capped before the cast to int.
        return static_cast<int>(std::min<std::int64_t>(pixels * zoom_, QWIDGETSIZE_MAX));
    };
    const auto widthOf = [this](int offset) -> std::int64_t {
        const CanvasGlyph neighbour = neighboursShown_ ? source_(offset) : CanvasGlyph{};
        return neighbour.glyph != nullptr ? std::max(neighbour.glyph->WidthPixels, 0) : 0;
    };
    const std::int64_t before = widthOf(-1);
    const std::int64_t after = widthOf(1);
    leftMargin_ = side(before);
    const int total = side(before + glyphSize_.width() + after);
    // The right margin is what the capped total leaves, so the two margins together never exceed
    // the width. Widths of 5, 8 and 5 at zoom 10 give margins of 50 in a total of 180.
    rightMargin_ = std::min(side(after), total - leftMargin_);
    setFixedSize(total, side(glyphSize_.height()));
}

QPoint GlyphCanvas::PixelAt(QPointF position) const {
    // The floor keeps a point left of the glyph outside it: with a margin of 50 and zoom 10, x =
    // 45 gives column -1, where a plain cast would give 0.
    return {static_cast<int>(std::floor((position.x() - leftMargin_) / zoom_)),
            static_cast<int>(std::floor(position.y() / zoom_))};
}

QRect GlyphCanvas::DataRect() const {
    const CanvasGlyph shown = source_(0);
    if (shown.glyph == nullptr) {
        return {};
    }
    // Rows below the largest widget are out of reach, and so out of every square's arithmetic.
    const std::int32_t rows =
        std::min(GlyphDataRows(*shown.glyph, shown.height), QWIDGETSIZE_MAX / zoom_);
    // Columns stop at the space between the margins, so stored ones past the glyph's shown width
    // cannot be reached. Without a glyph the rectangle is empty and nothing is Drawable.
    const std::int32_t columns =
        std::min(GlyphDataColumns(*shown.glyph), (width() - leftMargin_ - rightMargin_) / zoom_);
    return {0, 0, std::max(columns, 0), std::max(rows, 0)};
}

bool GlyphCanvas::Drawable(QPoint pixel) const {
    return DataRect().contains(pixel);
}

// The glyph pointer is not tested here: call this only for a pixel that Drawable has accepted.
std::uint8_t GlyphCanvas::IntensityAt(QPoint pixel) const {
    return GlyphPixel(*source_(0).glyph, pixel.x(), pixel.y());
}

QRect GlyphCanvas::SquareOf(QPoint pixel) const {
    return {leftMargin_ + pixel.x() * zoom_, pixel.y() * zoom_, zoom_, zoom_};
}

void GlyphCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    // The hatch brush paints only its lines, so a plain fill has to go under it. The darker
    // hatching marks the glyph's own place and stays visible where no pixels are stored.
    painter.fillRect(exposed, palette().window());
    painter.fillRect(exposed, QBrush(QColor(96, 96, 160), Qt::BDiagPattern));
    const QRect place(leftMargin_, 0, width() - leftMargin_ - rightMargin_, height());
    painter.fillRect(exposed.intersected(place), QBrush(QColor(40, 40, 80), Qt::BDiagPattern));

    if (neighboursShown_) {
        painter.setOpacity(NeighbourOpacity);
        PaintPixels(painter, source_(-1), QPoint(0, 0), exposed);
        PaintPixels(painter, source_(1), QPoint(width() - rightMargin_, 0), exposed);
        // Full opacity must return before the glyph itself, the grid and the cursor are painted.
        painter.setOpacity(1.0);
    }
    PaintPixels(painter, source_(0), GlyphOrigin(), exposed);
    const QRect reach = DataRect();
    if (zoom_ >= LinesFromZoom && !reach.isEmpty()) {
        const QRect target =
            QRect(SquareOf(reach.topLeft()).topLeft(), SquareOf(reach.bottomRight()).bottomRight())
                .intersected(exposed);
        if (!target.isEmpty()) {
            painter.setPen(QColor(80, 80, 150, 170));
            // Only the squares touching the exposed area get lines, each on its square's last
            // screen pixel: with a margin of 50 and zoom 10, column 0 has its line at x = 59.
            const QPoint first = PixelAt(target.topLeft());
            const QPoint last = PixelAt(target.bottomRight());
            for (int x = first.x(); x <= last.x(); ++x) {
                const int lineX = leftMargin_ + (x + 1) * zoom_ - 1;
                painter.drawLine(lineX, target.top(), lineX, target.bottom());
            }
            for (int y = first.y(); y <= last.y(); ++y) {
                const int lineY = (y + 1) * zoom_ - 1;
                painter.drawLine(target.left(), lineY, target.right(), lineY);
            }
        }
    }
    PaintGuides(painter, exposed);
    if (hasFocus() && Drawable(cursor_)) {
        painter.setPen(QPen(QColor(255, 96, 0), 1));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size; the
        // adjustment keeps the frame inside the square, so updating that square erases it fully.
        painter.drawRect(SquareOf(cursor_).adjusted(0, 0, -1, -1));
    }
}

void GlyphCanvas::PaintPixels(QPainter& painter, const CanvasGlyph& shown, QPoint origin,
                              const QRect& exposed) {
    if (shown.glyph == nullptr) {
        return;
    }
    const GlyphRecord& glyph = *shown.glyph;
    const QRect stored(0, 0, GlyphDataColumns(glyph),
                       std::min(GlyphDataRows(glyph, shown.height), QWIDGETSIZE_MAX / zoom_));
    const QRect local = exposed.translated(-origin);
    // The exposed area becomes a range of glyph pixels, corners included, and is cut to the stored
    // ones. The early return on an empty range also keeps the division by its width below from
    // being one by zero.
    const QRect pixels =
        QRect(QPoint(FloorDivide(local.left(), zoom_), FloorDivide(local.top(), zoom_)),
              QPoint(FloorDivide(local.right(), zoom_), FloorDivide(local.bottom(), zoom_)))
            .intersected(stored);
    if (pixels.isEmpty()) {
        return;
    }
    // A range 100 pixels wide and 2000 high is painted in bands of 655 rows, four in all; a very
    // wide one still gets one row at a time.
    const int bandRows = std::clamp(PaintBufferPixels / pixels.width(), 1, pixels.height());
    // The buffer only grows and is reused by later paints, so it may be larger than the band;
    // drawImage is given the part in use.
    if (paintBuffer_.width() < pixels.width() || paintBuffer_.height() < bandRows) {
        paintBuffer_ = QImage(std::max(paintBuffer_.width(), pixels.width()),
                              std::max(paintBuffer_.height(), bandRows), QImage::Format_RGB32);
        // Without memory for the buffer the hatching shows where the pixels would be.
        if (paintBuffer_.isNull()) {
            return;
        }
    }
    for (int top = pixels.top(); top <= pixels.bottom(); top += bandRows) {
        const int rows = std::min(bandRows, pixels.bottom() + 1 - top);
        for (int y = 0; y < rows; ++y) {
            auto* line = reinterpret_cast<QRgb*>(paintBuffer_.scanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                line[x] = GreyRgb(GlyphPixel(glyph, pixels.x() + x, top + y));
            }
        }
        const QRect target(origin.x() + pixels.x() * zoom_, origin.y() + top * zoom_,
                           pixels.width() * zoom_, rows * zoom_);
        // Each image pixel is stretched to a square of zoom_ by zoom_ screen pixels.
        painter.drawImage(target, paintBuffer_, QRect(0, 0, pixels.width(), rows));
    }
}

void GlyphCanvas::PaintGuides(QPainter& painter, const QRect& exposed) {
    // The upper bound also keeps the multiplication by the zoom from overflowing.
    if (!baseline_ || *baseline_ < 0 || *baseline_ > QWIDGETSIZE_MAX / zoom_) {
        return;
    }
    // The line lies on the first row below the baseline, so that it covers no pixel above it.
    const int lineY = std::min(*baseline_ * zoom_, height() - 1);
    if (lineY >= exposed.top() && lineY <= exposed.bottom()) {
        painter.setPen(QPen(QColor(0, 200, 80), 1));
        painter.drawLine(exposed.left(), lineY, exposed.right(), lineY);
    }
}

void GlyphCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint pixel = PixelAt(event->position());
    if (Drawable(pixel)) {
        PlaceCursor(pixel);
    }
    // Control with the left button only picks the intensity under the pointer and never starts a
    // stroke.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier) != 0) {
        if (Drawable(pixel)) {
            emit IntensityPicked(IntensityAt(pixel));
        }
        return;
    }
    // A second button pressed during a stroke is ignored, so StrokeBegan is not sent twice. A
    // stroke may start outside the glyph and draw once it enters.
    if (stroking_ || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) {
        return;
    }
    stroking_ = true;
    strokeButton_ = event->button();
    strokeIntensity_ = event->button() == Qt::LeftButton ? intensity_ : 0;
    emit StrokeBegan();
    // Starting the line at its own end makes the press draw a single pixel.
    lastPixel_ = pixel;
    DrawLineTo(pixel);
}

void GlyphCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (stroking_) {
        DrawLineTo(PixelAt(event->position()));
    }
}

void GlyphCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // Only the button that began the stroke ends it.
    if (stroking_ && event->button() == strokeButton_) {
        stroking_ = false;
        emit StrokeEnded();
        Announce();
    }
}

void GlyphCanvas::DrawLineTo(QPoint pixel) {
    std::vector<PixelChange> changes;
    for (const QPoint& at : LinePixels(lastPixel_, pixel)) {
        if (Drawable(at)) {
            changes.push_back({at.x(), at.y(), strokeIntensity_});
            // update only schedules a repaint, so it may come before the signal that reports the
            // change.
            update(SquareOf(at));
        }
    }
    // The position is kept even outside the glyph, so that a stroke coming back in continues from
    // where the pointer really was.
    lastPixel_ = pixel;
    if (!changes.empty()) {
        emit PixelsDrawn(changes);
    }
}

void GlyphCanvas::DrawOne(QPoint pixel, std::uint8_t intensity) {
    // During a mouse stroke the key is ignored, as its StrokeBegan and StrokeEnded would nest
    // inside the open pair.
    if (!Drawable(pixel) || stroking_) {
        return;
    }
    emit StrokeBegan();
    update(SquareOf(pixel));
    emit PixelsDrawn({PixelChange{pixel.x(), pixel.y(), intensity}});
    emit StrokeEnded();
    // Comes after the signals, since it reads the pixel back through source_.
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
        // The keys 0 to 9 and a to f choose an intensity; any other goes to QWidget and returns
        // before accept.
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
    const QRect reach = DataRect();
    // An empty range would give clamp an upper bound below its lower one, which is undefined.
    if (reach.isEmpty()) {
        return;
    }
    PlaceCursor({std::clamp(cursor_.x() + dx, 0, reach.width() - 1),
                 std::clamp(cursor_.y() + dy, 0, reach.height() - 1)});
}

void GlyphCanvas::PlaceCursor(QPoint pixel) {
    // Both the square left behind and the new one need repainting. Callers pass only pixels inside
    // DataRect.
    update(SquareOf(cursor_));
    cursor_ = pixel;
    update(SquareOf(cursor_));
    Announce();
}

void GlyphCanvas::wheelEvent(QWheelEvent* event) {
    if ((event->modifiers() & Qt::ControlModifier) == 0) {
        event->ignore();
        return;
    }
    event->accept();
    // Fine-grained wheels send parts of a notch, so the rest is carried over: three turns of 50
    // make one step and leave 30. Turning the other way keeps a negative rest.
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / WheelStep;
    wheelRemainder_ -= steps * WheelStep;
    if (steps != 0) {
        emit ZoomStepped(steps);
    }
}

void GlyphCanvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The cursor frame is painted only with the focus, so its square is repainted whenever the
    // focus comes or goes.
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
                                 .arg(IntensityAt(cursor_)));
    // The description is kept current at all times, but the change is reported only while the
    // canvas has the focus.
    if (hasFocus()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

} // namespace zarnik::ui
