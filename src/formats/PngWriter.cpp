/*
 * Draws a font's glyphs as cells of a palette picture and encodes it as a PNG in memory through
 * libpng. WritePng first has EmptySheet size the sheet and refuse one that is too large, then
 * DrawSheet fills in the pixels and ChunkText writes down the records that the picture alone does
 * not show. Encode hands both to libpng, whose output AppendToString collects in the result. The
 * cell width is computed afresh for the size, the drawing and the text, so the document must stay
 * unchanged during an export.
 */
#include "PngWriter.hpp"

#include "ExportGlyphs.hpp"
#include "GlyphPainter.hpp"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <optional>
#include <vector>

namespace zarnik::formats {

namespace {

// The first index after the sixteen intensities, so that a glyph's intensities can serve as
// palette indices unchanged.
constexpr std::uint8_t GutterIndex = 16;
constexpr std::uint8_t BeyondGlyphIndex = 17;

// The two markers have unequal channels while each grey has equal ones, so a marker's colour
// cannot coincide with an intensity's.
std::array<png_color, 18> Palette() {
    std::array<png_color, 18> palette{};
    for (int n = 0; n < 16; ++n) {
        const png_byte grey = GreyOfIntensity(static_cast<unsigned>(n));
        palette[static_cast<std::size_t>(n)] = {grey, grey, grey};
    }
    palette[GutterIndex] = {0, 0, 255};
    palette[BeyondGlyphIndex] = {0, 0, 128};
    return palette;
}

struct Image {
    std::size_t width = 0;
    std::size_t height = 0;
    std::vector<std::uint8_t> pixels;
};

// libpng's own bound of a picture's side.
constexpr std::size_t LargestSide = PNG_USER_WIDTH_MAX;

std::int32_t CellWidth(const FontDocument& document) {
    // Starting from 1 keeps a cell one pixel wide even when the font has no glyphs or only empty
    // ones.
    std::int32_t cellWidth = 1;
    for (const GlyphRecord& glyph : document.Glyphs()) {
        cellWidth = std::max(cellWidth, ImageWidth(glyph));
    }
    return cellWidth;
}

// The sheet, its pixels not yet drawn; none beyond what libpng writes or LargestExport.
std::optional<Image> EmptySheet(const FontDocument& document) {
    // Rounds up, so that a partly filled last row still gets its place: at 16 columns, 17 glyphs
    // take (17 + 15) / 16 = 2 rows.
    const auto rows =
        static_cast<std::size_t>((document.GlyphCount() + GridColumns - 1) / GridColumns);
    Image image;
    // A one-pixel gutter precedes each cell and one more closes the sheet: 16 columns of 8-pixel
    // cells make 16 * 9 + 1 = 145.
    image.width = static_cast<std::size_t>(GridColumns) *
                      (static_cast<std::size_t>(CellWidth(document)) + 1) +
                  1;
    image.height = rows * (static_cast<std::size_t>(document.Header().Height) + 1) + 1;
    // Nothing has been allocated for the pixels yet, so a refused sheet costs no memory.
    if (image.width > LargestSide || image.height > LargestSide ||
        image.width * image.height > static_cast<std::size_t>(LargestExport)) {
        return std::nullopt;
    }
    return image;
}

void DrawSheet(const FontDocument& document, Image& image) {
    const std::int32_t height = document.Header().Height;
    const std::int32_t cellWidth = CellWidth(document);
    // The whole sheet starts as gutter and the cells are painted over it; what stays is the lines
    // between cells and the unused places of the last row.
    image.pixels.assign(image.width * image.height, GutterIndex);
    for (int index = 0; index < document.GlyphCount(); ++index) {
        const GlyphRecord& glyph = document.Glyph(index);
        // With 16 columns of 8 by 16 cells, glyph 17 falls in column 1 of row 1: left is 1 + 9 =
        // 10 and top is 1 + 17 = 18.
        const std::size_t left = 1 + static_cast<std::size_t>(index % GridColumns) *
                                         (static_cast<std::size_t>(cellWidth) + 1);
        const std::size_t top = 1 + static_cast<std::size_t>(index / GridColumns) *
                                        (static_cast<std::size_t>(height) + 1);
        for (std::int32_t y = 0; y < height; ++y) {
            std::uint8_t* row =
                image.pixels.data() + (top + static_cast<std::size_t>(y)) * image.width + left;
            for (std::int32_t x = 0; x < cellWidth; ++x) {
                row[x] = x < ImageWidth(glyph) ? ImagePixel(glyph, height, x, y) : BeyondGlyphIndex;
            }
        }
    }
}

std::string ChunkText(const FontDocument& document, const charmap::CharacterMap& map) {
    const FontHeader& header = document.Header();
    const std::int32_t cellWidth = CellWidth(document);
    const auto number = [](std::int32_t value) { return std::to_string(value); };
    std::string text = "zarnik-font 1\nheader " + number(header.Height) + " " +
                       number(header.Width) + " " + number(header.A) + " " + number(header.B) +
                       " " + number(header.C) + "\ncell " + number(cellWidth) + " " +
                       number(header.Height) + "\nmap " + PortableMapText(map);
    // These lines carry no index, so their order alone ties a record to its cell.
    for (const GlyphRecord& glyph : document.Glyphs()) {
        text += "\nglyph " + number(glyph.WidthPixels) + " " + number(glyph.WidthBytes) + " " +
                number(glyph.SpaceLeft) + " " + number(glyph.SpaceRight);
    }
    return text;
}

void AppendToString(png_structp png, png_bytep bytes, png_size_t count) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(bytes), count);
}

// Without a flush function libpng would use its default, which treats the io pointer as a stdio
// stream; here that pointer is a std::string.
void FlushNothing(png_structp) {}

// libpng leaves by longjmp on an error, so nothing here but plain values may need destroying.
bool Encode(png_structp png, png_infop info, const Image& image, png_bytepp rows, std::string& text,
            std::string& out) {
    // An error in a later libpng call comes back here with a nonzero value. The strings and the
    // rows belong to the caller, so the jump skips none of their destructors.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, &out, AppendToString, FlushNothing);
    // Eighteen palette entries are more than the sixteen a 4-bit depth can address, hence 8 bits.
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 18> palette = Palette();
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // Eleven letters and the closing zero, in a writable array because png_text takes a non-const
    // pointer.
    std::array<char, 12> keyword{"zarnik-font"};
    png_text chunk{};
    chunk.compression = PNG_TEXT_COMPRESSION_NONE;
    chunk.key = keyword.data();
    chunk.text = text.data();
    chunk.text_length = text.size();
    png_set_text(png, info, &chunk, 1);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

} // namespace

ExportResult WritePng(const FontDocument& document, const ExportOptions& options) {
    ExportResult result;
    std::optional<Image> sheet = EmptySheet(document);
    if (!sheet) {
        result.refusal = ExportRefusal{ExportRefusalKind::OutputTooLarge};
        return result;
    }
    Image& image = *sheet;
    DrawSheet(document, image);
    // libpng gets pointers into image.pixels, so that vector must not be resized until Encode has
    // returned.
    std::vector<png_bytep> rows(image.height);
    for (std::size_t y = 0; y < image.height; ++y) {
        rows[y] = const_cast<png_bytep>(image.pixels.data() + y * image.width);
    }
    std::string text = ChunkText(document, options.map);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool encoded = info && Encode(png, info, image, rows.data(), text, result.bytes);
    // Reached on success and failure alike; libpng accepts a null structure here, as when creation
    // failed.
    png_destroy_write_struct(&png, &info);
    if (!encoded) {
        // Encoding may have appended part of a file before it failed.
        result.bytes.clear();
        result.refusal = ExportRefusal{ExportRefusalKind::OutputTooLarge};
    }
    result.unusedCharacters = UnusedCharacters(document, options.map);
    return result;
}

} // namespace zarnik::formats
