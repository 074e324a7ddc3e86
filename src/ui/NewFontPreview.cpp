/*
 * Lays the characters of a font drawing out in one strip and draws a glyph only when its columns
 * are first asked for. Show measures the characters and records where each place starts, in
 * columns before magnification. PaintGlyphs later finds the places that meet a range of columns
 * and takes their glyphs from GlyphAt, which draws each once and keeps it until the next Show.
 * Painting the widget asks only for the exposed columns, while Picture asks for the whole strip.
 */
#include "NewFontPreview.hpp"

#include "CharacterMap.hpp"
#include "GlyphPainter.hpp"
#include "ImagePixelSink.hpp"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace zarnik::ui {

namespace {

constexpr int GlyphGap = 1;

QRgb Ground() {
    const int grey = GreyOfIntensity(0);
    return qRgb(grey, grey, grey);
}

} // namespace

NewFontPreview::NewFontPreview(int magnification, QWidget* parent)
    : QWidget(parent), magnification_(magnification) {
    // Qt then leaves the background unerased, so paintEvent has to cover the whole exposed
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(0, 0);
}

void NewFontPreview::Show(const std::optional<FontDrawing>& drawing, std::int32_t height,
                          std::span<const char32_t> characters) {
    // Kept glyphs are found by index alone, so those of the previous drawing must go before the
    // characters change.
    drawn_.clear();
    lefts_.clear();
    drawer_.reset();
    characters_ = drawing ? std::vector<char32_t>(characters.begin(), characters.end())
                          : std::vector<char32_t>();
    height_ = drawing ? height : 0;
    if (drawing) {
        drawer_ = std::make_unique<GlyphDrawer>(*drawing);
        // A glyph is as wide as its character's advance, which takes no drawing to know.
        DrawnText measure(drawing->font, QString(), drawing->cell);
        // Advances of 5, a blank and 7 give lefts_ 0, 6, 7, 15: one entry more than there are
        // characters, so lefts_ is empty only when no font is shown.
        int left = 0;
        for (const char32_t c : characters_) {
            lefts_.push_back(left);
            const bool blank = c == charmap::NoCharacter;
            left +=
                (blank ? 0 : measure.TextWidth(QString::fromUcs4(&c, 1).toStdString())) + GlyphGap;
        }
        lefts_.push_back(left);
    }
    const int width = lefts_.empty() ? 0 : lefts_.back();
    const auto side = [this](int pixels) {
        // Multiplied in 64 bits, since a long strip magnified could overflow an int before the cap
        // applies.
        return static_cast<int>(
            std::min<std::int64_t>(std::int64_t{pixels} * magnification_, QWIDGETSIZE_MAX));
    };
    setFixedSize(side(width), side(height_));
    update();
}

const GlyphRecord& NewFontPreview::GlyphAt(std::size_t index) {
    auto found = drawn_.find(index);
    if (found == drawn_.end()) {
        const char32_t c = characters_[index];
        found = drawn_.emplace(index, c == charmap::NoCharacter ? GlyphRecord{} : drawer_->Draw(c))
                    .first;
    }
    return found->second;
}

QImage NewFontPreview::Picture() {
    if (lefts_.empty()) {
        return {};
    }
    QImage picture(std::max(lefts_.back(), 1), std::max(height_, 1), QImage::Format_RGB32);
    if (picture.isNull()) {
        return {};
    }
    QPainter painter(&picture);
    PaintGlyphs(painter, 0, picture.width() - 1, 1);
    return picture;
}

void NewFontPreview::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, QColor(Ground()));
    if (!lefts_.empty()) {
        // Division rounds down to whole columns, so a column exposed in part is painted too: at
        // magnification 4, pixels 5 to 10 give columns 1 to 2.
        PaintGlyphs(painter, exposed.left() / magnification_, exposed.right() / magnification_,
                    magnification_);
    }
}

void NewFontPreview::PaintGlyphs(QPainter& painter, int left, int right, int magnification) {
    painter.fillRect(
        QRect(left * magnification, 0, (right - left + 1) * magnification, height_ * magnification),
        QColor(Ground()));
    // The first glyph whose place ends after left.
    auto first = std::upper_bound(lefts_.begin(), lefts_.end() - 1, left);
    // With lefts_ 0, 6, 7, 15 and left 6 the search stops at the 7, and one step back gives index
    // 1. Without characters it stops at the beginning, and the step back is held at 0.
    std::size_t index =
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(first - lefts_.begin() - 1, 0));
    for (; index < characters_.size() && lefts_[index] <= right; ++index) {
        const GlyphRecord& glyph = GlyphAt(index);
        QImage picture(std::max(glyph.WidthPixels, 1), std::max(height_, 1), QImage::Format_RGB32);
        // Without memory for one glyph's picture its place stays ground.
        if (picture.isNull() || glyph.WidthPixels <= 0) {
            continue;
        }
        picture.fill(Ground());
        ImagePixelSink sink(picture);
        PaintGlyph(glyph, height_, sink);
        painter.drawImage(QRect(lefts_[index] * magnification, 0, picture.width() * magnification,
                                picture.height() * magnification),
                          picture);
    }
}

} // namespace zarnik::ui
