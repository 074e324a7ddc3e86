/*
 * Writes a font as C source for the Adafruit GFX library: packed bitmaps, a glyph table and the
 * record that points to both. WriteGfx gathers the coded glyphs, measures and checks each one
 * before packing its bits, and prints text only once all of them have passed, so a refusal leaves
 * no partial source. The table is indexed by code minus the first code, which is why the glyphs
 * must come in rising code order and gaps need entries of their own.
 */
#include "GfxWriter.hpp"

#include "ExportGlyphs.hpp"

#include <array>
#include <cstdio>
#include <limits>

namespace zarnik::formats {

namespace {

// The fields are 64 bits wide so that FitsGfx judges the true figures, before they go into the
// library's narrower ones.
struct GfxGlyph {
    std::int64_t bitmapOffset = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t xAdvance = 0;
    std::int64_t xOffset = 0;
    std::int64_t yOffset = 0;
};

// Leaves bitmapOffset out: WriteGfx checks it separately, to refuse with a different kind.
bool FitsGfx(const GfxGlyph& glyph) {
    const auto unsignedByte = [](std::int64_t v) { return v >= 0 && v <= 255; };
    const auto signedByte = [](std::int64_t v) { return v >= -128 && v <= 127; };
    return unsignedByte(glyph.width) && unsignedByte(glyph.height) &&
           unsignedByte(glyph.xAdvance) && signedByte(glyph.xOffset) && signedByte(glyph.yOffset);
}

// Appends the box's pixels, one bit each, row after row without padding.
void AppendBits(std::vector<std::uint8_t>& bits, const GlyphRecord& glyph, std::int32_t height,
                const InkBox& box, std::uint8_t threshold) {
    // The bit count runs on across rows: a 3 by 3 box gives 9 bits, one full byte and one bit in a
    // second.
    unsigned byte = 0;
    int used = 0;
    for (std::int32_t y = box.top; y < box.bottom; ++y) {
        for (std::int32_t x = box.left; x < box.right; ++x) {
            byte = byte << 1 | (ImagePixel(glyph, height, x, y) >= threshold ? 1u : 0u);
            if (++used == 8) {
                bits.push_back(static_cast<std::uint8_t>(byte));
                byte = 0;
                used = 0;
            }
        }
    }
    if (used > 0) {
        // Moves the leftover bits to the high end: pixels 1, 0, 1 make 5, shifted by 5 to 0xA0.
        // The next glyph then starts on a fresh byte, as its offset counts bytes.
        bits.push_back(static_cast<std::uint8_t>(byte << (8 - used)));
    }
}

// Decides for CodedGlyphs which code a glyph gets. Codes above 0xFFFF give none, since the library
// keeps the first and last code in 16 bits.
std::optional<char32_t> GfxCode(const charmap::CharacterMap& map, int glyph) {
    const auto code = ByteOrCharacterOf(map, glyph);
    if (code && *code <= 0xFFFF) {
        return code;
    }
    return std::nullopt;
}

std::string GlyphLine(const GfxGlyph& glyph, char32_t code, bool last) {
    std::array<char, 96> line{};
    std::snprintf(line.data(), line.size(),
                  "    {%lld, %lld, %lld, %lld, %lld, %lld}%s /* 0x%02X */\n",
                  static_cast<long long>(glyph.bitmapOffset), static_cast<long long>(glyph.width),
                  static_cast<long long>(glyph.height), static_cast<long long>(glyph.xAdvance),
                  static_cast<long long>(glyph.xOffset), static_cast<long long>(glyph.yOffset),
                  last ? "" : ",", static_cast<unsigned>(code));
    return line.data();
}

} // namespace

ExportResult WriteGfx(const FontDocument& document, const ExportOptions& options,
                      std::int32_t ascent) {
    ExportResult result;
    const std::int32_t height = document.Header().Height;
    // The line advance is one of the library's 8-bit fields too.
    if (height > 255) {
        result.refusal = ExportRefusal{ExportRefusalKind::HeightTooLarge};
        return result;
    }
    const std::vector<CodedGlyph> coded = CodedGlyphs(document, options.map, GfxCode, result);
    if (coded.empty()) {
        result.refusal = ExportRefusal{ExportRefusalKind::NoGlyphToExport};
        return result;
    }
    std::vector<std::uint8_t> bits;
    std::vector<GfxGlyph> table;
    const char32_t first = coded.front().code;
    const char32_t last = coded.back().code;
    // Relies on the last code being no lower than the first; the unsigned difference would wrap
    // otherwise.
    table.reserve(last - first + 1);
    for (const CodedGlyph& entry : coded) {
        // Fills the gap before this code with empty entries: with first 0x20 and only 0x20 stored,
        // code 0x23 resizes the table to 3, adding 0x21 and 0x22. A code that did not rise would
        // cut off entries already stored.
        table.resize(entry.code - first);
        const GlyphRecord& glyph = document.Glyph(entry.glyph);
        const InkBox box = FindInkBox(glyph, height, options.threshold);
        // The vertical offset runs downwards from the baseline to the box's top: ascent 12 and top
        // 3 give -9. A glyph without ink gets zero offsets but keeps its advance.
        const GfxGlyph described{static_cast<std::int64_t>(bits.size()),
                                 box.Width(),
                                 box.Height(),
                                 Advance(glyph),
                                 box.Empty() ? 0 : std::int64_t{glyph.SpaceLeft} + box.left,
                                 box.Empty() ? 0 : std::int64_t{box.top} - ascent};
        if (!FitsGfx(described)) {
            result.refusal = ExportRefusal{ExportRefusalKind::GlyphTooLarge, entry.glyph};
            return result;
        }
        // The limit is on where a glyph's bits start, as the offset field has 16 bits; the last
        // glyph's bits may run past it.
        if (bits.size() > std::numeric_limits<std::uint16_t>::max()) {
            result.refusal = ExportRefusal{ExportRefusalKind::BitmapsTooLarge, entry.glyph};
            return result;
        }
        AppendBits(bits, glyph, height, box, options.threshold);
        table.push_back(described);
    }

    const std::string& name = options.name;
    std::string& out = result.bytes;
    out += "/* The Zarnik font " + name + " for the Adafruit GFX library: include it after\n";
    out += " * gfxfont.h. Height " + std::to_string(height) + ", baseline " +
           std::to_string(ascent) + " rows from the top, map " +
           CommentText(PortableMapText(options.map)) + ". */\n\n";
    out += "const uint8_t " + name + "Bitmaps[] PROGMEM = {\n";
    // Standard C has no empty initializer list, so a font of blanks gets one byte that no glyph
    // uses.
    if (bits.empty()) {
        bits.push_back(0);
    }
    AppendCBytes(out, bits.data(), bits.size());
    out += "\n};\n\nconst GFXglyph " + name + "Glyphs[] PROGMEM = {\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The code is worked out from the index, so the entries that fill gaps are labelled as
        // well.
        out += GlyphLine(table[i], first + static_cast<char32_t>(i), i + 1 == table.size());
    }
    std::array<char, 64> range{};
    std::snprintf(range.data(), range.size(), "0x%02X, 0x%02X, %d", static_cast<unsigned>(first),
                  static_cast<unsigned>(last), static_cast<int>(height));
    out += "};\n\nconst GFXfont " + name + " PROGMEM = {(uint8_t *)" + name +
           "Bitmaps, (GFXglyph *)" + name + "Glyphs, " + range.data() + "};\n";
    return result;
}

} // namespace zarnik::formats
