#pragma once

#include "FontDocument.hpp"

#include <QString>

namespace zarnik::ui {

// The rich text of a glyph's tooltip in the symbol browser: the glyph magnified, its number and
// its character ("A, U+0041", or none) and its metrics. Only for a glyph the document holds.
QString GlyphToolTip(const FontDocument& document, int index, const QString& character);

} // namespace zarnik::ui
