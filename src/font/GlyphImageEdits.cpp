/*
 * Edits a glyph's image pixel by pixel through GlyphPixel and SetGlyphPixel. The loops run over
 * the columns and rows that GlyphDataColumns and GlyphDataRows report, so a record whose pixels
 * fall short of its claimed size is not read or written outside its bytes. Edits in place also
 * rely on PixelBytes to give the glyph bytes of its own at the first write.
 */
#include "GlyphImageEdits.hpp"

#include "GlyphPixels.hpp"

#include <algorithm>

namespace zarnik {

GlyphRecord GlyphAtWidth(const GlyphRecord& glyph, std::int32_t height, std::int32_t widthPixels) {
    const std::int32_t widthBytes = WidthBytesOf(widthPixels);
    const std::int32_t keptColumns = std::min(GlyphDataColumns(glyph), widthPixels);
    const std::int32_t keptRows = GlyphDataRows(glyph, height);
    GlyphRecord resized{widthPixels, widthBytes, glyph.SpaceLeft, glyph.SpaceRight, {}};
    // Zeroed first, so added columns, missing rows and the spare nibble of an odd width are blank.
    resized.Pixels.assign(static_cast<std::size_t>(widthBytes) * static_cast<std::size_t>(height),
                          0);
    for (std::int32_t y = 0; y < keptRows; ++y) {
        for (std::int32_t x = 0; x < keptColumns; ++x) {
            // Rows cannot be copied as one block, since their length changes: from width 5 to 8 a
            // row grows from 3 bytes to 4, and pixel (2, 1) moves from byte 4 to byte 5.
            SetGlyphPixel(resized, x, y, GlyphPixel(glyph, x, y));
        }
    }
    return resized;
}

void ShiftGlyphImage(GlyphRecord& glyph, std::int32_t height, ShiftDirection direction) {
    const std::int32_t columns = GlyphDataColumns(glyph);
    const std::int32_t rows = GlyphDataRows(glyph, height);
    // Reads the glyph as it is being changed, so each loop below must reach a pixel before its
    // source is overwritten.
    const auto take = [&glyph, columns, rows](std::int32_t x, std::int32_t y) -> std::uint8_t {
        return x >= 0 && x < columns && y >= 0 && y < rows ? GlyphPixel(glyph, x, y) : 0;
    };
    switch (direction) {
    case ShiftDirection::Left:
        for (std::int32_t y = 0; y < rows; ++y) {
            for (std::int32_t x = 0; x < columns; ++x) {
                SetGlyphPixel(glyph, x, y, take(x + 1, y));
            }
        }
        break;
    case ShiftDirection::Right:
        for (std::int32_t y = 0; y < rows; ++y) {
            // Runs from the right end: going the other way, the 0 put into column 0 would be
            // carried through the whole row.
            for (std::int32_t x = columns - 1; x >= 0; --x) {
                SetGlyphPixel(glyph, x, y, take(x - 1, y));
            }
        }
        break;
    case ShiftDirection::Up:
        for (std::int32_t y = 0; y < rows; ++y) {
            for (std::int32_t x = 0; x < columns; ++x) {
                SetGlyphPixel(glyph, x, y, take(x, y + 1));
            }
        }
        break;
    case ShiftDirection::Down:
        // Bottom row first, for the same reason as in a shift to the right.
        for (std::int32_t y = rows - 1; y >= 0; --y) {
            for (std::int32_t x = 0; x < columns; ++x) {
                SetGlyphPixel(glyph, x, y, take(x, y - 1));
            }
        }
        break;
    }
}

void ClearGlyphImage(GlyphRecord& glyph, std::int32_t height) {
    const std::int32_t columns = GlyphDataColumns(glyph);
    const std::int32_t rows = GlyphDataRows(glyph, height);
    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            // Set one by one rather than by zeroing the bytes, which would also wipe nibbles
            // beyond WidthPixels.
            SetGlyphPixel(glyph, x, y, 0);
        }
    }
}

} // namespace zarnik
