/*
 * Reads glyphs from a PNG picture in one of two ways: as a sheet described by a note in a text
 * chunk, or as a plain grid of equal cells. ReadPng checks the signature and the chunk lengths,
 * lets libpng decode to RGB, and then chooses ReadSheet if the note is there and ReadGrid if not.
 * The length check has to come before the decoding, which allocates by what chunks claim. Both
 * ways measure the luminance of pixels through Picture and hand out glyphs in reading order.
 */
#include "PngReader.hpp"

#include "GlyphBounds.hpp"
#include "GlyphPainter.hpp"

#include <png.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>

namespace zarnik::formats {

namespace {

constexpr std::string_view Format = "PNG";
constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The largest picture decoded, whatever its header claims.
constexpr std::uint64_t MaxPicturePixels = std::uint64_t{16} << 20;

// PNG stores its numbers most significant byte first: 00 00 01 02 is 258. The caller must make
// sure that four bytes are there.
std::uint32_t Big32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 |
           static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 3]);
}

// The text of our note, when a tEXt chunk carries it. Chunks are walked by their lengths only;
// libpng checks the rest when it decodes the picture.
std::optional<std::string> SheetNote(std::span<const std::uint8_t> bytes) {
    // Needs at least the eight signature bytes, which LooksLikePng has established; with fewer,
    // the subtraction in the loop would wrap.
    std::size_t position = sizeof Signature;
    // Twelve bytes is the smallest chunk: length, type and checksum of four bytes each, with no
    // data. An IHDR of 13 data bytes takes the walk from 8 to 33.
    while (bytes.size() - position >= 12) {
        const std::uint32_t length = Big32(bytes, position);
        const std::string_view type(reinterpret_cast<const char*>(bytes.data() + position + 4), 4);
        if (length > bytes.size() - position - 12) {
            return std::nullopt;
        }
        if (type == "tEXt") {
            const std::string_view data(reinterpret_cast<const char*>(bytes.data() + position + 8),
                                        length);
            // The chunk holds a keyword, a zero byte and the text. The size test comes first so
            // that the index is valid, and the zero byte keeps out longer keywords that merely
            // begin with ours. The first matching chunk wins.
            if (data.size() > SheetNoteKeyword.size() && data.starts_with(SheetNoteKeyword) &&
                data[SheetNoteKeyword.size()] == '\0') {
                return std::string(data.substr(SheetNoteKeyword.size() + 1));
            }
        }
        if (type == "IEND") {
            break;
        }
        position += 12 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

// libpng sets aside what a chunk's length claims before it reads the chunk; a length beyond the
// file's end is refused here, so that memory stays bounded by the file.
std::optional<ReadOutcome> CheckChunkLengths(std::span<const std::uint8_t> bytes) {
    std::size_t position = sizeof Signature;
    while (position < bytes.size()) {
        const std::size_t left = bytes.size() - position;
        // With fewer than four bytes left there is no length to read; 0 stands in for it and the
        // next test refuses the file because of what is left.
        const std::uint32_t length = left >= 4 ? Big32(bytes, position) : 0;
        if (left < 12 || length > left - 12) {
            return ReadOutcome::Damage(ReadOutcomeCode::TableOutOfFile, Format, "chunk", length,
                                       static_cast<std::int64_t>(left));
        }
        // Bytes after IEND are not looked at. A file that ends on a chunk boundary without IEND
        // passes here and is left to libpng.
        if (std::string_view(reinterpret_cast<const char*>(bytes.data() + position + 4), 4) ==
            "IEND") {
            break;
        }
        position += 12 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

// Releases what libpng holds for the image and not the png_image itself, which is a local variable
// in Decode.
struct ImageFreer {
    void operator()(png_image* image) const { png_image_free(image); }
};

struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // RGB, three bytes a pixel, rows top first.
    std::vector<std::uint8_t> rgb;

    // Does no range check, so callers must stay within the picture. In a picture 10 wide, x 2 and
    // y 1 give (10 + 2) * 3 = 36 as the first of three bytes.
    double Luminance(std::int64_t x, std::int64_t y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                               3;
        return LuminanceOf(rgb[at], rgb[at + 1], rgb[at + 2]);
    }
};

// Works in two steps: the header gives the size, which is checked before memory is set aside, and
// then the pixels are read. On success it returns nothing and the picture is filled.
std::optional<ReadOutcome> Decode(std::span<const std::uint8_t> bytes, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        png_image_free(&image);
        return ReadOutcome::Damage(ReadOutcomeCode::BadValue, Format, "header");
    }
    const std::unique_ptr<png_image, ImageFreer> freer(&image);
    // Multiplied in 64 bits, as 65536 by 65536 would wrap to 0 in 32 and pass.
    if (std::uint64_t{image.width} * image.height > MaxPicturePixels) {
        return ReadOutcome::Damage(ReadOutcomeCode::PixelsOverBudget, Format, "picture",
                                   std::int64_t{image.width} * image.height,
                                   static_cast<std::int64_t>(MaxPicturePixels));
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer from the format.
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<std::int32_t>(image.width);
    picture.height = static_cast<std::int32_t>(image.height);
    picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    // Transparent parts are laid on black, the ground.
    const png_color background{0, 0, 0};
    // A stride of 0 makes libpng pack rows without gaps, which is what Luminance's index counts
    // on.
    if (png_image_finish_read(&image, &background, picture.rgb.data(), 0, nullptr) == 0) {
        picture.rgb.clear();
        return ReadOutcome::Damage(ReadOutcomeCode::BadValue, Format, "image data");
    }
    return std::nullopt;
}

// Takes a line made of the word, a space and exactly count whole numbers. For "cell" and 2, "cell
// 12 20" gives 12 and 20, while "cell 12" and "cell 12 20 x" give nothing. Holding the numbers to
// 32 bits leaves room for the 64-bit sums and products made from them.
std::optional<std::vector<std::int64_t>> NumbersAfter(std::string_view line, std::string_view word,
                                                      std::size_t count) {
    if (!line.starts_with(word) || line.size() <= word.size() || line[word.size()] != ' ') {
        return std::nullopt;
    }
    std::istringstream fields{std::string(line.substr(word.size() + 1))};
    std::vector<std::int64_t> numbers(count);
    for (std::int64_t& number : numbers) {
        if (!(fields >> number) || number < INT32_MIN || number > INT32_MAX) {
            return std::nullopt;
        }
    }
    std::string extra;
    if (fields >> extra) {
        return std::nullopt;
    }
    return numbers;
}

ReadOutcome BadNote(std::int64_t line) {
    return ReadOutcome::Damage(ReadOutcomeCode::BadValue, Format, SheetNoteKeyword).AtLine(line);
}

// The note has a version line, then "header", "cell" and "map" lines, then one "glyph" line for
// each glyph. Refusals name the line, counted from 1, and return an empty font.
BitmapRead ReadSheet(const Picture& picture, std::string_view note) {
    std::vector<std::string_view> lines;
    // A newline at the end adds no empty line, but a blank one in between is kept and later fails
    // as a glyph record. The lines are views into the note, which the caller keeps alive.
    while (!note.empty()) {
        const std::size_t end = std::min(note.find('\n'), note.size());
        lines.push_back(note.substr(0, end));
        note.remove_prefix(std::min(end + 1, note.size()));
    }
    if (lines.size() < 4 || lines[0] != "zarnik-font 1") {
        return {BadNote(1), {}};
    }
    const auto header = NumbersAfter(lines[1], "header", 5);
    const auto cell = NumbersAfter(lines[2], "cell", 2);
    if (!header) {
        return {BadNote(2), {}};
    }
    // The glyph height is given twice, as the first header number and as the second cell number,
    // and the two must agree.
    if (!cell || (*cell)[1] != (*header)[0]) {
        return {BadNote(3), {}};
    }
    if (!lines[3].starts_with("map ")) {
        return {BadNote(4), {}};
    }
    const std::int64_t height = (*header)[0];
    const std::int64_t cellWidth = (*cell)[0];
    GlyphBounds bounds(Format);
    if (auto refusal = bounds.CheckCount(static_cast<std::int64_t>(lines.size() - 4))) {
        return {*refusal, {}};
    }
    BitmapRead read;
    BitmapFont& font = read.font;
    font.encoding = SourceEncoding::InOrder;
    font.ascent = static_cast<std::int32_t>(height);
    font.descent = 0;
    // The other four header numbers pass through unread as text: "header 20 1 2 3 4" gives "1 2 3
    // 4".
    font.properties["ZARNIK_HEADER"] =
        std::to_string((*header)[1]) + ' ' + std::to_string((*header)[2]) + ' ' +
        std::to_string((*header)[3]) + ' ' + std::to_string((*header)[4]);
    font.properties["ZARNIK_MAP"] = std::string(lines[3].substr(4));
    for (std::size_t n = 4; n < lines.size(); ++n) {
        const auto index = static_cast<std::int64_t>(n - 4);
        const auto record = NumbersAfter(lines[n], "glyph", 4);
        if (!record) {
            return {BadNote(static_cast<std::int64_t>(n + 1)), {}};
        }
        const auto [widthPixels, widthBytes, spaceLeft, spaceRight] =
            std::tuple((*record)[0], (*record)[1], (*record)[2], (*record)[3]);
        // A byte holds two pixels, so a width of 5 needs at least (5 + 1) / 2 = 3 bytes; more are
        // allowed.
        if (widthPixels < 0 || widthPixels > cellWidth || widthBytes < (widthPixels + 1) / 2) {
            return {BadNote(static_cast<std::int64_t>(n + 1)), {}};
        }
        // The record's bytes are kept, so they are what the budget is taken from.
        if (auto refusal = bounds.Take(index, std::max(widthPixels, 2 * widthBytes), height)) {
            return {*refusal, {}};
        }
        const std::int64_t row = index / GridColumns;
        const std::int64_t column = index % GridColumns;
        // A line one pixel wide runs before each cell, across and down. With cells 10 wide, column
        // 2 starts at 1 + 2 * 11 = 23.
        const std::int64_t left = 1 + column * (cellWidth + 1);
        const std::int64_t top = 1 + row * (height + 1);
        // Keeps the Luminance calls below inside the picture.
        if (left + widthPixels > picture.width || top + height > picture.height) {
            return {ReadOutcome::Damage(ReadOutcomeCode::CellLargerThanPicture, Format, "cell",
                                        top + height, picture.height)
                        .AtGlyph(index),
                    {}};
        }
        // No code is set, unlike in ReadGrid: glyphs keep the order of their records, and the map
        // line is passed on as ZARNIK_MAP.
        BitmapGlyph glyph;
        glyph.width = static_cast<std::int32_t>(widthPixels);
        glyph.height = static_cast<std::int32_t>(height);
        glyph.xOffset = static_cast<std::int32_t>(spaceLeft);
        glyph.advance = static_cast<std::int32_t>(spaceLeft + widthPixels + spaceRight);
        glyph.widthBytes = static_cast<std::int32_t>(widthBytes);
        glyph.pixels.resize(static_cast<std::size_t>(widthPixels * height));
        for (std::int64_t y = 0; y < height; ++y) {
            for (std::int64_t x = 0; x < widthPixels; ++x) {
                glyph.pixels[static_cast<std::size_t>(y * widthPixels + x)] =
                    IntensityOfLuminance(picture.Luminance(left + x, top + y));
            }
        }
        font.glyphs.push_back(std::move(glyph));
    }
    return read;
}

BitmapRead ReadGrid(const Picture& picture, const PngOptions& options) {
    // A bare picture does not say how it is divided, so the caller has to give the cell size.
    if (!options.cell) {
        return {ReadOutcome::Damage(ReadOutcomeCode::CellSizeNeeded, Format, "cell"), {}};
    }
    const CellSize cell = *options.cell;
    GlyphBounds bounds(Format);
    if (auto refusal = bounds.Take(0, cell.width, cell.height)) {
        return {*refusal, {}};
    }
    // Also rules out a zero size before the divisions below.
    if (cell.width <= 0 || cell.height <= 0 || cell.width > picture.width ||
        cell.height > picture.height) {
        return {ReadOutcome::Damage(ReadOutcomeCode::CellLargerThanPicture, Format, "cell",
                                    cell.width, picture.width),
                {}};
    }
    // Pixels at the right and bottom that do not fill a cell are dropped: a width of 100 with
    // cells of 8 gives 12 columns and leaves 4 pixels.
    const std::int32_t columns = picture.width / cell.width;
    const std::int32_t rows = picture.height / cell.height;
    if (auto refusal = bounds.CheckCount(std::int64_t{columns} * rows)) {
        return {*refusal, {}};
    }
    BitmapRead read;
    BitmapFont& font = read.font;
    font.encoding = SourceEncoding::InOrder;
    font.ascent = cell.height;
    font.descent = 0;
    font.boxWidth = cell.width;
    font.boxHeight = cell.height;
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            BitmapGlyph glyph;
            // The code is the cell's place, row by row from 0: with 12 columns, row 1 and column 3
            // is 15.
            glyph.code = static_cast<std::uint32_t>(row * columns + column);
            glyph.width = cell.width;
            glyph.height = cell.height;
            glyph.advance = cell.width;
            glyph.pixels.resize(static_cast<std::size_t>(cell.width) *
                                static_cast<std::size_t>(cell.height));
            for (std::int32_t y = 0; y < cell.height; ++y) {
                for (std::int32_t x = 0; x < cell.width; ++x) {
                    // Scales luminance to 16 levels, 17 apart: 255 gives 15, and 128 gives 7.53,
                    // rounded to 8. With invert that 8 becomes 7, so dark ink on a light ground
                    // comes out as high levels.
                    const auto level = static_cast<std::uint8_t>(
                        std::lround(picture.Luminance(std::int64_t{column} * cell.width + x,
                                                      std::int64_t{row} * cell.height + y) *
                                    15.0 / 255.0));
                    glyph
                        .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(cell.width) +
                                static_cast<std::size_t>(x)] =
                        options.invert ? static_cast<std::uint8_t>(15 - level) : level;
                }
            }
            font.glyphs.push_back(std::move(glyph));
        }
    }
    return read;
}

} // namespace

bool LooksLikePng(std::span<const std::uint8_t> bytes) {
    // The size is tested first, so that the comparison does not run past a short input.
    return bytes.size() >= sizeof Signature &&
           std::equal(std::begin(Signature), std::end(Signature), bytes.begin());
}

BitmapRead ReadPng(std::span<const std::uint8_t> bytes, const PngOptions& options) {
    if (!LooksLikePng(bytes)) {
        return {ReadOutcome::Damage(ReadOutcomeCode::NotAFont, Format, "signature"), {}};
    }
    if (auto refusal = CheckChunkLengths(bytes)) {
        return {*refusal, {}};
    }
    Picture picture;
    if (auto refusal = Decode(bytes, picture)) {
        return {*refusal, {}};
    }
    // A note overrides the options: the cell size and invert count only for a picture without one.
    // A note that turns out to be malformed is an error and does not fall back to the grid.
    if (const auto note = SheetNote(bytes)) {
        return ReadSheet(picture, *note);
    }
    return ReadGrid(picture, options);
}

} // namespace zarnik::formats
