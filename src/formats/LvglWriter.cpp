/*
 * Writes a font as C source for LVGL: 4-bit bitmaps, glyph descriptions, character maps and the
 * lv_font_t that ties them together. WriteLvgl checks and packs the coded glyphs in order,
 * gathering the bitmap text on the way, and fills the result's text only after the last one has
 * passed. A glyph's id is its place in the coded list plus one. The description table and Cmaps
 * both count on that, so neither may skip or reorder a glyph.
 */
#include "LvglWriter.hpp"

#include "ExportGlyphs.hpp"

#include <array>
#include <cstdio>

namespace zarnik::formats {

namespace {

// A run of codes that a range finds, with no list, once it is this long.
constexpr std::size_t ShortestRange = 8;
// A sparse list holds offsets from its start in 16 bits.
constexpr char32_t SparseSpan = 0xFFFF;
// In its default build LVGL holds bitmap_index in 20 bits, so a glyph has to start below this
// byte.
constexpr std::size_t LargestBitmaps = std::size_t{1} << 20;

// Advance is in whole pixels here; it is multiplied by 16 only when printed.
struct LvglGlyph {
    std::size_t bitmapIndex = 0;
    std::int64_t advance = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t xOffset = 0;
    std::int64_t yOffset = 0;
};

// LVGL keeps the advance in sixteenths of a pixel in 12 bits: 255 pixels make 4080 and fit, 256
// make 4096 and do not.
bool FitsLvgl(const LvglGlyph& glyph) {
    const auto unsignedByte = [](std::int64_t v) { return v >= 0 && v <= 255; };
    const auto signedByte = [](std::int64_t v) { return v >= -128 && v <= 127; };
    return glyph.advance >= 0 && glyph.advance * 16 < 4096 && unsignedByte(glyph.width) &&
           unsignedByte(glyph.height) && signedByte(glyph.xOffset) && signedByte(glyph.yOffset);
}

// The box's pixels, two a byte, row after row without padding.
void AppendNibbles(std::vector<std::uint8_t>& bitmaps, const GlyphRecord& glyph,
                   std::int32_t height, const InkBox& box) {
    // The first pixel of a pair takes the high half: intensities 15, 3, 7 give 0xF3, 0x70. This
    // needs values of 0 to 15, as a larger one in the low half would spill into its neighbour.
    // Starting high for each glyph puts it on a byte of its own, as bitmapIndex counts bytes.
    bool high = true;
    for (std::int32_t y = box.top; y < box.bottom; ++y) {
        for (std::int32_t x = box.left; x < box.right; ++x) {
            const std::uint8_t intensity = ImagePixel(glyph, height, x, y);
            if (high) {
                bitmaps.push_back(static_cast<std::uint8_t>(intensity << 4));
            } else {
                bitmaps.back() = static_cast<std::uint8_t>(bitmaps.back() | intensity);
            }
            high = !high;
        }
    }
}

// A cmap: the codes of glyph ids from firstId on, a range or a sparse list.
struct Cmap {
    char32_t start = 0;
    // The span of codes from start to the last one, gaps included, so for a sparse list it can
    // exceed the list's size.
    char32_t length = 0;
    std::size_t firstId = 0;
    std::vector<char32_t> list; // offsets from start; empty for a range
};

// Splits the rising codes into runs of neighbours. Long runs become ranges; shorter ones gather in
// a shared sparse list. Codes 0x20 to 0x7E, 0xA9 and 0xAE give a range of length 95 with firstId
// 1, then a sparse map from 0xA9 with offsets 0 and 5, length 6 and firstId 96.
std::vector<Cmap> Cmaps(const std::vector<CodedGlyph>& coded) {
    std::vector<Cmap> cmaps;
    std::optional<Cmap> sparse;
    const auto flushSparse = [&] {
        if (sparse) {
            cmaps.push_back(*sparse);
            sparse.reset();
        }
    };
    for (std::size_t i = 0; i < coded.size();) {
        std::size_t end = i + 1;
        while (end < coded.size() && coded[end].code == coded[end - 1].code + 1) {
            ++end;
        }
        if (end - i >= ShortestRange) {
            // The open list has to end before a range is added. Its ids are firstId plus the place
            // in the list, so they must stay consecutive, and the maps stay in code order.
            flushSparse();
            cmaps.push_back({coded[i].code, static_cast<char32_t>(end - i), i + 1, {}});
        } else {
            for (std::size_t k = i; k < end; ++k) {
                if (sparse && coded[k].code - sparse->start > SparseSpan) {
                    flushSparse();
                }
                if (!sparse) {
                    // The list is opened at the code about to be added, so its first offset is 0
                    // and it is never left empty.
                    sparse = Cmap{coded[k].code, 0, k + 1, {}};
                }
                sparse->list.push_back(coded[k].code - sparse->start);
                sparse->length = coded[k].code - sparse->start + 1;
            }
        }
        i = end;
    }
    flushSparse();
    return cmaps;
}

// Text past 255 characters is cut, so the font name, whose length is not bounded here, is joined
// on outside. The values must match the format's types exactly, hence the casts at the calls.
std::string Printed(const char* format, auto... values) {
    std::array<char, 256> text{};
    std::snprintf(text.data(), text.size(), format, values...);
    return text.data();
}

} // namespace

ExportResult WriteLvgl(const FontDocument& document, const ExportOptions& options,
                       std::int32_t ascent) {
    ExportResult result;
    const std::int32_t height = document.Header().Height;
    // The line height goes into LVGL's coordinate type, which is a signed 16-bit one in default
    // builds of version 8.
    if (height > 0x7FFF) {
        result.refusal = ExportRefusal{ExportRefusalKind::HeightTooLarge};
        return result;
    }
    const std::vector<CodedGlyph> coded =
        CodedGlyphs(document, options.map, charmap::CharacterOfGlyph, result);
    if (coded.empty()) {
        result.refusal = ExportRefusal{ExportRefusalKind::NoGlyphToExport};
        return result;
    }
    const std::string& name = options.name;
    std::string bitmapText;
    std::vector<std::uint8_t> bitmaps;
    std::vector<LvglGlyph> described;
    for (const CodedGlyph& entry : coded) {
        const GlyphRecord& glyph = document.Glyph(entry.glyph);
        // Threshold 1 counts the faintest pixel as ink, so soft edges are not trimmed away.
        const InkBox box = FindInkBox(glyph, height, 1);
        // The vertical offset runs upwards from the baseline to the box's bottom, which is
        // exclusive: with ascent 12, bottom 12 gives 0 and bottom 14 gives -2, two rows below the
        // baseline.
        const LvglGlyph lvgl{bitmaps.size(),
                             Advance(glyph),
                             box.Width(),
                             box.Height(),
                             box.Empty() ? 0 : std::int64_t{glyph.SpaceLeft} + box.left,
                             box.Empty() ? 0 : std::int64_t{ascent} - box.bottom};
        if (!FitsLvgl(lvgl)) {
            result.refusal = ExportRefusal{ExportRefusalKind::GlyphTooLarge, entry.glyph};
            return result;
        }
        // Tests the start only, so the last glyph's pixels may run past the limit.
        if (bitmaps.size() >= LargestBitmaps) {
            result.refusal = ExportRefusal{ExportRefusalKind::BitmapsTooLarge, entry.glyph};
            return result;
        }
        const std::size_t start = bitmaps.size();
        AppendNibbles(bitmaps, glyph, height, box);
        // A glyph without ink adds no bytes and no text; its index is simply where the next
        // glyph's pixels will start.
        if (bitmaps.size() > start) {
            bitmapText += Printed("    /* U+%04X */\n", static_cast<unsigned>(entry.code));
            AppendCBytes(bitmapText, bitmaps.data() + start, bitmaps.size() - start);
            bitmapText += ",\n";
        }
        described.push_back(lvgl);
    }
    // Keeps the C array from being empty when no glyph has ink. The indices remain 0, and boxes of
    // size zero read nothing.
    if (bitmaps.empty()) {
        bitmapText = "    0x00,\n";
    }

    std::string& out = result.bytes;
    out += "/* The Zarnik font " + name + " as an LVGL font, for LVGL 8 and 9: Height " +
           std::to_string(height) + ", baseline " + std::to_string(ascent) +
           " rows from the top, 4 bits a pixel, map " + CommentText(PortableMapText(options.map)) +
           ". */\n\n";
    out += "#ifdef LV_LVGL_H_INCLUDE_SIMPLE\n#include \"lvgl.h\"\n#else\n#include "
           "\"lvgl/lvgl.h\"\n#endif\n\n";
    out += "static LV_ATTRIBUTE_LARGE_CONST const uint8_t " + name + "_bitmaps[] = {\n" +
           bitmapText + "};\n\n";
    out += "static const lv_font_fmt_txt_glyph_dsc_t " + name + "_glyphs[] = {\n";
    // LVGL takes glyph id 0 to mean that a character was not found, so the real glyphs begin at 1.
    out += "    {.bitmap_index = 0, .adv_w = 0, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0},"
           " /* glyph id 0: none */\n";
    for (std::size_t i = 0; i < described.size(); ++i) {
        const LvglGlyph& g = described[i];
        out += Printed("    {.bitmap_index = %zu, .adv_w = %lld, .box_w = %lld, .box_h = %lld, "
                       ".ofs_x = %lld, .ofs_y = %lld}, /* U+%04X */\n",
                       g.bitmapIndex, static_cast<long long>(g.advance * 16),
                       static_cast<long long>(g.width), static_cast<long long>(g.height),
                       static_cast<long long>(g.xOffset), static_cast<long long>(g.yOffset),
                       static_cast<unsigned>(coded[i].code));
    }
    out += "};\n\n";
    const std::vector<Cmap> cmaps = Cmaps(coded);
    for (std::size_t c = 0; c < cmaps.size(); ++c) {
        if (cmaps[c].list.empty()) {
            continue;
        }
        // The number in the name is the map's index, not a count of lists, so it can skip values.
        // The map table below builds the same name and has to agree with it.
        out += "static const uint16_t " + name + "_list_" + std::to_string(c) + "[] = {\n";
        for (std::size_t k = 0; k < cmaps[c].list.size(); ++k) {
            // The separator goes before each entry, with a new row after every eight, so no comma
            // follows the last one.
            out += (k % 8 == 0 ? (k == 0 ? "    " : ",\n    ") : ", ") +
                   Printed("0x%X", static_cast<unsigned>(cmaps[c].list[k]));
        }
        out += "\n};\n\n";
    }
    out += "static const lv_font_fmt_txt_cmap_t " + name + "_cmaps[] = {\n";
    for (std::size_t c = 0; c < cmaps.size(); ++c) {
        const Cmap& cmap = cmaps[c];
        // An empty list is what marks a range, as a sparse map holds at least one offset.
        const bool range = cmap.list.empty();
        out += Printed("    {.range_start = %u, .range_length = %u, .glyph_id_start = %zu, ",
                       static_cast<unsigned>(cmap.start), static_cast<unsigned>(cmap.length),
                       cmap.firstId);
        out += ".unicode_list = " +
               (range ? std::string("NULL") : name + "_list_" + std::to_string(c)) +
               ", .glyph_id_ofs_list = NULL, .list_length = " + std::to_string(cmap.list.size()) +
               ", .type = " +
               (range ? "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY" : "LV_FONT_FMT_TXT_CMAP_SPARSE_TINY") +
               "},\n";
    }
    out += "};\n\n";
    // Version 8 keeps its last glyph lookup in a cache that the font supplies; version 9 has no
    // such type. The same condition guards the field that points to it, and the two must change
    // together.
    out += "#if LVGL_VERSION_MAJOR == 8\nstatic lv_font_fmt_txt_glyph_cache_t " + name +
           "_cache;\n#endif\n\n";
    out += "static const lv_font_fmt_txt_dsc_t " + name + "_dsc = {\n";
    out += "    .glyph_bitmap = " + name + "_bitmaps,\n    .glyph_dsc = " + name +
           "_glyphs,\n    .cmaps = " + name + "_cmaps,\n    .kern_dsc = NULL,\n";
    // The depth and format 0, LVGL's plain uncompressed layout, describe what AppendNibbles
    // produces and have to change with it.
    out += "    .kern_scale = 0,\n    .cmap_num = " + std::to_string(cmaps.size()) +
           ",\n    .bpp = 4,\n    .kern_classes = 0,\n    .bitmap_format = 0,\n";
    out += "#if LVGL_VERSION_MAJOR == 8\n    .cache = &" + name + "_cache,\n#endif\n};\n\n";
    out += "const lv_font_t " + name + " = {\n";
    out += "    .get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt,\n"
           "    .get_glyph_bitmap = lv_font_get_bitmap_fmt_txt,\n";
    // LVGL measures the baseline from the bottom of the line: height 16 with ascent 12 gives 4.
    out += "    .line_height = " + std::to_string(height) +
           ",\n    .base_line = " + std::to_string(height - ascent) +
           ", /* rows below the baseline */\n";
    out += "    .subpx = LV_FONT_SUBPX_NONE,\n    .underline_position = -1,\n"
           "    .underline_thickness = 1,\n    .dsc = &" +
           name + "_dsc,\n};\n";
    return result;
}

} // namespace zarnik::formats
