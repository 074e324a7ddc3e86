#pragma once

#include "FontDocument.hpp"
#include "FontImport.hpp"
#include "FuzzSupport.hpp"

namespace zarnik::fuzz {

// What every reader promises of a font it accepts: no more glyphs than a font may have, each
// glyph's pixels its box's, levels of 4 bits. Nothing at all of a font it refuses.
inline void CheckRead(const formats::BitmapRead& read) {
    if (!read.outcome.Done()) {
        Require(read.font.glyphs.empty());
        return;
    }
    Require(read.font.glyphs.size() <= formats::MaxGlyphCount);
    for (const formats::BitmapGlyph& glyph : read.font.glyphs) {
        Require(glyph.width >= 0 && glyph.width <= formats::MaxGlyphSide);
        Require(glyph.height >= 0 && glyph.height <= formats::MaxGlyphSide);
        Require(glyph.pixels.size() ==
                static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
        for (const std::uint8_t level : glyph.pixels) {
            Require(level <= 15);
        }
    }
    if (read.font.encoding == formats::SourceEncoding::PsfTable) {
        Require(read.font.unicode.size() == read.font.glyphs.size());
    }
}

// What an import of it promises: one glyph a slot of the map, each WidthBytes x Height bytes,
// a font the document takes as it is.
inline void CheckImport(const formats::BitmapFont& font,
                        const std::optional<charmap::CharacterMap>& map) {
    formats::ImportOptions options;
    options.map = map;
    const formats::ImportResult result = formats::ConvertBitmapFont(font, options);
    Require(result.outcome.Done() == result.font.has_value());
    if (!result.font) {
        return;
    }
    const formats::ImportedFont& imported = *result.font;
    if (map) {
        Require(imported.glyphs.size() == map->characters.size());
    }
    Require(imported.glyphs.size() <= static_cast<std::size_t>(GlyphTableSlots));
    Require(imported.missingCount <= imported.glyphs.size());
    for (const GlyphRecord& glyph : imported.glyphs) {
        Require(glyph.WidthBytes >= (glyph.WidthPixels + 1) / 2);
        Require(glyph.Pixels.size() == static_cast<std::size_t>(glyph.WidthBytes) *
                                           static_cast<std::size_t>(imported.header.Height));
    }
    FontDocument document;
    Require(document.NewFont(imported.header, imported.glyphs));
}

inline void CheckFont(const formats::BitmapRead& read) {
    CheckRead(read);
    if (read.outcome.Done()) {
        CheckImport(read.font, std::nullopt);
        CheckImport(read.font, charmap::DefaultMap());
    }
}

} // namespace zarnik::fuzz
