// Loads arbitrary bytes as a font and exports it in every format under options taken from the
// input's last byte: nothing a loaded font holds, damaged records included, breaks a writer; and
// a font whose glyphs are as the editor makes them (WidthBytes ceil(WidthPixels / 2), the
// padding nibble blank, widths and spacings within the editor's bounds) comes back from its BDF
// and its PNG through import unchanged.
#include "FontExport.hpp"
#include "FontImport.hpp"
#include "FuzzSupport.hpp"
#include "GlyphPixels.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace zarnik;
using zarnik::fuzz::Require;

namespace {

constexpr std::array<formats::ExportFormat, 6> Formats{
    formats::ExportFormat::Bdf, formats::ExportFormat::Bdf1, formats::ExportFormat::Png,
    formats::ExportFormat::C,   formats::ExportFormat::Gfx,  formats::ExportFormat::Lvgl};

bool AsTheEditorMakesThem(const FontDocument& document) {
    if (document.Header().Height > formats::MaxGlyphSide) {
        return false;
    }
    for (const GlyphRecord& glyph : document.Glyphs()) {
        if (glyph.WidthPixels < 0 || glyph.WidthPixels > MaxGlyphWidth ||
            glyph.WidthBytes != (glyph.WidthPixels + 1) / 2 ||
            std::abs(glyph.SpaceLeft) > MaxSpacing || std::abs(glyph.SpaceRight) > MaxSpacing) {
            return false;
        }
        for (std::int32_t y = 0; glyph.WidthPixels % 2 == 1 && y < document.Header().Height; ++y) {
            if (GlyphPixel(glyph, glyph.WidthPixels, y) != 0) {
                return false;
            }
        }
    }
    return true;
}

// What the writers go through: every pixel of every row, also those a damaged record claims
// beyond its bytes. Larger fonts take seconds; their refusal beyond LargestExport has tests.
std::int64_t Pixels(const FontDocument& document) {
    std::int64_t columns = 0;
    for (const GlyphRecord& glyph : document.Glyphs()) {
        columns += std::int64_t{std::max(glyph.WidthPixels, 0)} + 1;
    }
    return columns * document.Header().Height;
}

void CheckComesBack(const FontDocument& document, const std::string& exported) {
    const formats::ImportResult imported = formats::ImportFontFromBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(exported.data()), exported.size()),
        formats::ImportOptions{});
    Require(imported.font.has_value());
    Require(imported.font->header == document.Header());
    Require(imported.font->glyphs == document.Glyphs());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FileStream stream = fuzz::MemoryFile(data, size);
    if (!stream) {
        return 0;
    }
    FontDocument document;
    MemoryStructureLog log;
    if (!document.LoadFont(stream.get(), log).Loaded() || Pixels(document) > (1 << 22)) {
        return 0;
    }
    const std::uint8_t choice = data[size - 1];
    formats::ExportOptions options;
    options.map =
        choice & 1 ? *charmap::ParseCharacterMap("U+0041-U+0117").map : charmap::DefaultMap();
    options.threshold = static_cast<std::uint8_t>(1 + (choice >> 1) % 15);
    if (choice & 0x80 && document.Header().Height >= 0) {
        options.ascent = document.Header().Height / 2;
    }
    const bool editorMade = AsTheEditorMakesThem(document);
    for (const formats::ExportFormat format : Formats) {
        const formats::ExportResult result = formats::ExportFont(document, format, options);
        Require(result.refusal.has_value() == result.bytes.empty());
        const bool backByteForByte =
            format == formats::ExportFormat::Bdf || format == formats::ExportFormat::Png;
        if (backByteForByte && editorMade && !result.refusal && document.GlyphCount() > 0 &&
            document.Header().Height > 0) {
            CheckComesBack(document, result.bytes);
        }
    }
    return 0;
}
