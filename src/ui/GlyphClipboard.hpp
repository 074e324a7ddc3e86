#pragma once

#include "FontDocument.hpp"

#include <QImage>
#include <QMimeData>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace zarnik::ui {

// Glyphs on the clipboard: the editor's own type holds them as a font file of their height, and a
// PNG image of the first goes with them for other programs.
inline const QString GlyphMimeType = QStringLiteral("application/x-zarnik-glyphs");

std::unique_ptr<QMimeData> GlyphsMimeData(const FontDocument& document,
                                          std::span<const int> indices);

// What a paste puts in: the editor's glyphs, or the one glyph an image makes.
struct PastedGlyphs {
    std::vector<GlyphRecord> glyphs;
    bool fromImage = false;
};

// The glyphs of the clipboard's data, each fitted to height (rows cut or added blank at the
// bottom); nothing when it holds neither glyphs nor an image.
std::optional<PastedGlyphs> GlyphsFromMimeData(const QMimeData& data, std::int32_t height);

// A glyph as high as the image, white ink on black: a pixel's intensity is its luminance L as
// clamp(round((L - 8) / 16), 0, 15), so that the preview's greys come back exactly.
GlyphRecord GlyphFromImage(const QImage& image);

// The glyph with height rows instead of from: rows cut or added blank at the bottom.
GlyphRecord FittedToHeight(const GlyphRecord& glyph, std::int32_t from, std::int32_t height);

} // namespace zarnik::ui
