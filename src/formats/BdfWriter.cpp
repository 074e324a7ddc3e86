/*
 * Writes a FontDocument as BDF text, at 1 or 4 bits a pixel. WriteBdf first has RowBytes add up
 * the bitmap size and refuses an export that is too large before building any text. It then scans
 * the glyphs for the font-wide box, writes the properties, and appends one block per glyph to
 * result.bytes. A refusal found midway throws away the text built so far, so a refused result
 * carries no partial font.
 */
#include "BdfWriter.hpp"

#include "ExportGlyphs.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <utility>

namespace zarnik::formats {

namespace {

constexpr std::string_view HexDigits = "0123456789ABCDEF";

// CHARSET_REGISTRY and CHARSET_ENCODING.
std::pair<std::string_view, std::string_view> Charset(const charmap::CharacterMap& map) {
    if (!map.codePage) {
        return {"ISO10646", "1"};
    }
    switch (*map.codePage) {
    case charmap::CodePage::Cp1251:
        return {"MICROSOFT", "CP1251"};
    case charmap::CodePage::Koi8R:
        return {"KOI8", "R"};
    case charmap::CodePage::Iso8859_1:
        return {"ISO8859", "1"};
    case charmap::CodePage::Iso8859_5:
        return {"ISO8859", "5"};
    case charmap::CodePage::Cp437:
        return {"IBM", "CP437"};
    }
    return {"ISO10646", "1"};
}

// Doubles quotes inside the text, the form PropertyValue in the reader turns back into single
// ones.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

// Named by character where the map has one: U+0416 gives uni0416, and U+1F600, above FFFF, gives
// u1F600. Otherwise by position counted from 1, so glyph 0 is slot001.
std::string GlyphName(const charmap::CharacterMap& map, int glyph) {
    std::array<char, 32> name{};
    if (const auto c = charmap::CharacterOfGlyph(map, glyph)) {
        std::snprintf(name.data(), name.size(), *c > 0xFFFF ? "u%X" : "uni%04X",
                      static_cast<unsigned>(*c));
    } else {
        std::snprintf(name.data(), name.size(), "slot%03d", glyph + 1);
    }
    return name.data();
}

void AppendGreyRow(std::string& out, const GlyphRecord& glyph, std::int32_t height,
                   std::int32_t y) {
    const std::int32_t width = ImageWidth(glyph);
    for (std::int32_t x = 0; x < width; x += 2) {
        out += HexDigits[ImagePixel(glyph, height, x, y)];
        // Two pixels fill a byte; an odd width is padded with a 0 digit. Pixels 15, 0, 8 give
        // "F080". A pixel indexes HexDigits directly, so it must lie in 0..15.
        out += x + 1 < width ? HexDigits[ImagePixel(glyph, height, x + 1, y)] : '0';
    }
    out += '\n';
}

void AppendMonoRow(std::string& out, const GlyphRecord& glyph, std::int32_t height, std::int32_t y,
                   std::uint8_t threshold) {
    const std::int32_t width = ImageWidth(glyph);
    for (std::int32_t x = 0; x < width; x += 8) {
        unsigned byte = 0;
        for (std::int32_t bit = 0; bit < 8 && x + bit < width; ++bit) {
            if (ImagePixel(glyph, height, x + bit, y) >= threshold) {
                // The leftmost pixel takes the top bit, and bits past the width stay 0. With a
                // width of 3 and the outer pixels reaching the threshold, 80 and 20 combine to A0.
                byte |= 0x80u >> bit;
            }
        }
        out += HexDigits[byte >> 4];
        out += HexDigits[byte & 0x0Fu];
    }
    out += '\n';
}

// The bytes of the glyphs' BITMAP rows: Height rows of each, a newline after each row.
std::int64_t RowBytes(const FontDocument& document, BdfDepth depth) {
    std::int64_t total = 0;
    for (const GlyphRecord& glyph : document.Glyphs()) {
        // Held in 64 bits so that the rounding and the product with Height do not overflow. A
        // width of 10 takes 10 digits in grey and 4 in monochrome.
        const std::int64_t width = ImageWidth(glyph);
        const std::int64_t digits =
            depth == BdfDepth::Grey4 ? (width + 1) / 2 * 2 : (width + 7) / 8 * 2;
        total += (digits + 1) * document.Header().Height;
        // The caller only asks whether the limit is passed, so the rest need not be added.
        if (total > LargestExport) {
            break;
        }
    }
    return total;
}

} // namespace

ExportResult WriteBdf(const FontDocument& document, const ExportOptions& options,
                      std::int32_t ascent, BdfDepth depth) {
    ExportResult result;
    if (RowBytes(document, depth) > LargestExport) {
        result.refusal = ExportRefusal{ExportRefusalKind::OutputTooLarge};
        return result;
    }
    const FontHeader& header = document.Header();
    const std::int32_t height = header.Height;
    // The box's bottom edge relative to the baseline: a height of 16 with an ascent of 13 gives
    // -3, matching a FONT_DESCENT of 3.
    const std::int32_t yOffset = -(height - ascent);
    const std::vector<GlyphRecord>& glyphs = document.Glyphs();
    std::int32_t widest = 0;
    // The maximum lets the first glyph set the value; a font without glyphs must write 0 instead.
    std::int32_t leftmost = glyphs.empty() ? 0 : std::numeric_limits<std::int32_t>::max();
    for (const GlyphRecord& glyph : glyphs) {
        widest = std::max(widest, ImageWidth(glyph));
        leftmost = std::min(leftmost, glyph.SpaceLeft);
    }
    const auto [registry, encoding] = Charset(options.map);
    const bool grey = depth == BdfDepth::Grey4;

    std::string& out = result.bytes;
    // 2.1 for monochrome, the version the X font tools accept.
    out += std::string(grey ? "STARTFONT 2.3" : "STARTFONT 2.1") + "\nFONT " + options.name + "\n";
    out += "SIZE " + Number(height) + " 75 75" + (grey ? " 4" : "") + "\n";
    out += "FONTBOUNDINGBOX " + Number(widest) + " " + Number(height) + " " + Number(leftmost) +
           " " + Number(yOffset) + "\n";
    // Must equal the number of property lines written below; BITS_PER_PIXEL is the eighth, in grey
    // only.
    out += grey ? "STARTPROPERTIES 8\n" : "STARTPROPERTIES 7\n";
    out += "FONT_ASCENT " + Number(ascent) + "\nFONT_DESCENT " + Number(height - ascent) + "\n";
    out += "PIXEL_SIZE " + Number(height) + "\n";
    out += "CHARSET_REGISTRY " + Quoted(registry) + "\nCHARSET_ENCODING " + Quoted(encoding) + "\n";
    if (grey) {
        out += "BITS_PER_PIXEL 4\n";
    }
    out += "ZARNIK_HEADER " +
           Quoted(Number(header.Width) + " " + Number(header.A) + " " + Number(header.B) + " " +
                  Number(header.C)) +
           "\n";
    out += "ZARNIK_MAP " + Quoted(PortableMapText(options.map)) + "\n";
    out += "ENDPROPERTIES\nCHARS " + Number(document.GlyphCount()) + "\n";

    for (int index = 0; index < document.GlyphCount(); ++index) {
        // Tested in 64 bits, since the reader accepts only 32-bit numbers in DWIDTH. Resetting
        // result also drops the text already appended through out.
        if (const std::int64_t advance = Advance(document.Glyph(index));
            advance < std::numeric_limits<std::int32_t>::min() ||
            advance > std::numeric_limits<std::int32_t>::max()) {
            result = ExportResult{};
            result.refusal = ExportRefusal{ExportRefusalKind::GlyphTooLarge, index};
            return result;
        }
        const GlyphRecord& glyph = document.Glyph(index);
        const std::optional<char32_t> code = ByteOrCharacterOf(options.map, index);
        if (!code) {
            ++result.glyphsWithoutCode;
        }
        const std::int64_t advance = Advance(glyph);
        // The advance in thousandths of the font height: 8 at a height of 16 gives 500. A height
        // of 0 would divide by zero, so it gives 0.
        const std::int64_t scalable =
            height > 0 ? std::llround(static_cast<double>(advance) * 1000.0 / height) : 0;
        out += "STARTCHAR " + GlyphName(options.map, index) + "\n";
        // -1 stands for a glyph without a code; the reader then leaves its code unset.
        out += "ENCODING " + (code ? Number(*code) : std::string("-1")) + "\n";
        out += "SWIDTH " + Number(scalable) + " 0\nDWIDTH " + Number(advance) + " 0\n";
        out += "BBX " + Number(ImageWidth(glyph)) + " " + Number(height) + " " +
               Number(glyph.SpaceLeft) + " " + Number(yOffset) + "\nBITMAP\n";
        // Every glyph gets the full font height, as its BBX states. A glyph of zero width yields
        // bare newlines, which RowBytes counts and the reader's cursor skips.
        for (std::int32_t y = 0; y < height; ++y) {
            if (grey) {
                AppendGreyRow(out, glyph, height, y);
            } else {
                AppendMonoRow(out, glyph, height, y, options.threshold);
            }
        }
        out += "ENDCHAR\n";
    }
    out += "ENDFONT\n";
    result.unusedCharacters = UnusedCharacters(document, options.map);
    return result;
}

} // namespace zarnik::formats
