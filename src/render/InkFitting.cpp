/*
 * Measures which rows a set of characters inks and finds the largest pixel size at which those
 * rows fit a height. InkOf captures each character as a glyph, so the ink is judged on the same
 * pixels a finished glyph would hold. LargestPixelSizeForInk calls it for sizes around a guess and
 * remembers the counts, since one measure draws all the characters.
 */
#include "InkFitting.hpp"

#include "CharacterMap.hpp"
#include "DrawnText.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace zarnik {

namespace {

// The row must lie below Pixels.size() / WidthBytes, as the loop in InkOf ensures.
bool RowHasInk(const GlyphRecord& glyph, std::size_t row) {
    const auto width = static_cast<std::size_t>(glyph.WidthBytes);
    const auto first = glyph.Pixels.begin() + static_cast<std::ptrdiff_t>(row * width);
    return std::any_of(first, first + static_cast<std::ptrdiff_t>(width),
                       [](std::uint8_t byte) { return byte != 0; });
}

} // namespace

std::optional<InkRows> InkOf(const QFont& font, std::span<const char32_t> characters) {
    std::optional<InkRows> ink;
    DrawnText drawn(font, QString());
    for (const char32_t c : characters) {
        if (c == charmap::NoCharacter) {
            continue;
        }
        const QString text = QString::fromUcs4(&c, 1);
        drawn.SetText(text);
        // A new glyph has no padding nibble with ink, so a byte's ink is its pixels' ink.
        const GlyphRecord glyph = CaptureGlyph(drawn, text.toStdString(), {}).glyph;
        // A glyph without width counts as having no rows, which also avoids a division by zero.
        const std::size_t rows =
            glyph.WidthBytes > 0 ? glyph.Pixels.size() / static_cast<std::size_t>(glyph.WidthBytes)
                                 : 0;
        for (std::size_t row = 0; row < rows; ++row) {
            if (RowHasInk(glyph, row)) {
                const auto y = static_cast<std::int32_t>(row);
                // The range grows to cover every character: rows 3 to 12 and rows 6 to 15 make 3
                // to 15.
                ink =
                    ink ? InkRows{std::min(ink->top, y), std::max(ink->bottom, y)} : InkRows{y, y};
            }
        }
    }
    return ink;
}

std::optional<int> LargestPixelSizeForInk(const QString& family, const TestFontStyle& style,
                                          int height, std::span<const char32_t> characters) {
    const int largest = LargestPixelSize();
    std::map<int, int> measured;
    const auto rowsAt = [&](int pixels) {
        // try_emplace adds an entry only for a size not yet measured, so asking again for a known
        // size draws nothing.
        const auto [known, isNew] = measured.try_emplace(pixels, 0);
        if (isNew) {
            const auto ink = InkOf(TestSymbolFont(family, style, pixels), characters);
            known->second = ink ? ink->Count() : 0;
        }
        return known->second;
    };
    const auto fits = [&](int pixels) { return rowsAt(pixels) <= height; };
    // The ink grows nearly in proportion to the size, so one measure tells where to look.
    const int probe = std::clamp(height, 1, largest);
    const int probeRows = rowsAt(probe);
    // Without ink there is no proportion to follow, and the division below would be by zero.
    if (probeRows == 0) {
        return std::nullopt;
    }
    // For height 20, a probe at 20 pixels that inks 16 rows gives the guess 20 * 20 / 16 = 25.
    int pixels = std::clamp(
        static_cast<int>(std::floor(static_cast<double>(probe) * height / probeRows)), 1, largest);
    // A guess that is too high steps down to a size that fits; from there the second loop steps up
    // while the next size fits too. If 25 pixels ink 21 rows and 24 ink 20, the result is 24.
    while (pixels > 1 && !fits(pixels)) {
        --pixels;
    }
    if (!fits(pixels)) {
        return std::nullopt;
    }
    while (pixels < largest && fits(pixels + 1)) {
        ++pixels;
    }
    return pixels;
}

} // namespace zarnik
