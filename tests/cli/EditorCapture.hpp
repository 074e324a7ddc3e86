#pragma once

#include "DrawnText.hpp"
#include "FontDocument.hpp"
#include "OutcomePrinting.hpp"
#include "TestSymbolFont.hpp"

#include <QFont>

#include <gtest/gtest.h>

namespace zarnik::testing {

using FontStyle = TestFontStyle;

// The font of the editor's test label.
inline QFont EditorFont(const QString& family, int pixelSize, const FontStyle& style = {}) {
    return TestSymbolFont(family, style, pixelSize);
}

// What the editor's copy command makes of the text in that font.
inline CapturedGlyph EditorCapture(const QFont& font, const QString& text,
                                   const GlyphRecord& replaced = {}) {
    return RenderGlyph(font, text, replaced);
}

inline int LineHeight(const QFont& font) {
    return LineHeightOf(font);
}

inline FontDocument LoadedFont(const std::filesystem::path& path) {
    FontDocument document;
    MemoryStructureLog log;
    EXPECT_EQ(document.LoadFont(path, log), FileOutcome{}) << path;
    return document;
}

} // namespace zarnik::testing
