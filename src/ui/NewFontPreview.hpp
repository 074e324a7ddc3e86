#pragma once

#include "FontDrawing.hpp"

#include <QImage>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace zarnik::ui {

// The glyphs of a new font side by side, one column apart, each pixel its preview grey,
// magnified a whole number of times. Every glyph of the set has its place, but a glyph is drawn
// only when its place is first painted, so that a large set at a large height costs no more
// than the part in view.
class NewFontPreview final : public QWidget {
public:
    NewFontPreview(int magnification, QWidget* parent);

    // The font to show, or none.
    void Show(const std::optional<FontDrawing>& drawing, std::int32_t height,
              std::span<const char32_t> characters);
    // The whole strip at 1:1, drawing every glyph; null when no font is shown.
    QImage Picture();
    // The glyphs drawn so far.
    std::size_t DrawnGlyphs() const { return drawn_.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const GlyphRecord& GlyphAt(std::size_t index);
    // Paints the glyphs whose places meet the strip's columns from left to right, at 1:1.
    void PaintGlyphs(QPainter& painter, int left, int right, int magnification);

    int magnification_;
    std::int32_t height_ = 0;
    std::vector<char32_t> characters_;
    std::unique_ptr<GlyphDrawer> drawer_;
    // Where each glyph's place starts, and the strip's width after the last.
    std::vector<int> lefts_;
    std::map<std::size_t, GlyphRecord> drawn_;
};

} // namespace zarnik::ui
