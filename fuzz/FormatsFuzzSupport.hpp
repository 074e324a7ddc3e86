#pragma once

#include "FontDocument.hpp"
#include "FontExport.hpp"
#include "FontImport.hpp"
#include "FuzzSupport.hpp"

#include <algorithm>
#include <cstdlib>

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

// A font within what the editor makes and small enough to write in a moment: writing a large one
// back finds nothing a small one would not, and would take most of each run.
inline bool WrittenBackInAMoment(const formats::ImportedFont& font) {
    std::int64_t columns = 0;
    for (const GlyphRecord& glyph : font.glyphs) {
        if (glyph.WidthPixels > MaxGlyphWidth || std::abs(glyph.SpaceLeft) > MaxSpacing ||
            std::abs(glyph.SpaceRight) > MaxSpacing) {
            return false;
        }
        columns += glyph.WidthPixels + 1;
    }
    return !font.glyphs.empty() && font.header.Height > 0 &&
           columns * font.header.Height <= (1 << 16);
}

// An imported font written back by our own BDF and PNG export reads back the same, through its
// own map, so nothing of it is lost on the way out.
inline void CheckWrittenBack(const FontDocument& document, const formats::ImportedFont& font) {
    formats::ExportOptions options;
    options.map = font.map;
    // BDF rows hold ceil(WidthPixels / 2) bytes; the wider rows a sheet of ours may keep come
    // back only through PNG.
    const bool packed =
        std::all_of(font.glyphs.begin(), font.glyphs.end(), [](const GlyphRecord& glyph) {
            return glyph.WidthBytes == (glyph.WidthPixels + 1) / 2;
        });
    for (const formats::ExportFormat format :
         {formats::ExportFormat::Bdf, formats::ExportFormat::Png}) {
        const formats::ExportResult written = formats::ExportFont(document, format, options);
        if (written.refusal || (format == formats::ExportFormat::Bdf && !packed)) {
            continue;
        }
        const formats::ImportResult back = formats::ImportFontFromBytes(
            std::span(reinterpret_cast<const std::uint8_t*>(written.bytes.data()),
                      written.bytes.size()),
            formats::ImportOptions{});
        Require(back.font.has_value());
        Require(back.font->header == font.header);
        Require(back.font->glyphs == font.glyphs);
    }
}

// What an import of it promises: one glyph a slot of the map, each WidthBytes x Height bytes,
// a font the document takes as it is and that our export writes back without loss.
inline void CheckImport(const formats::BitmapFont& font,
                        const std::optional<charmap::CharacterMap>& map, bool writeBack) {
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
    if (writeBack && WrittenBackInAMoment(imported)) {
        CheckWrittenBack(document, imported);
    }
}

inline void CheckFont(const formats::BitmapRead& read) {
    CheckRead(read);
    if (read.outcome.Done()) {
        // The font's own glyphs are written back; through cp1251 they are the same glyphs again,
        // or blank ones.
        CheckImport(read.font, std::nullopt, true);
        CheckImport(read.font, charmap::DefaultMap(), false);
    }
}

} // namespace zarnik::fuzz
