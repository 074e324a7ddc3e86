#pragma once

#include "FontSizes.hpp"

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace zarnik {

// The rows of a font's line that the ink of some characters takes, as the capture reads it
// (an intensity above 0), first and last included.
struct InkRows {
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    std::int32_t Count() const { return bottom - top + 1; }
};

// The ink of every character drawn in the font on one baseline, slots without a character
// (charmap::NoCharacter) left out; none when none has any.
std::optional<InkRows> InkOf(const QFont& font, std::span<const char32_t> characters);

// The largest character height from 1 to LargestPixelSize() at which the ink of the characters
// takes at most height rows; none when even the smallest is higher or the characters have no
// ink at any size.
std::optional<int> LargestPixelSizeForInk(const QString& family, const TestFontStyle& style,
                                          int height, std::span<const char32_t> characters);

} // namespace zarnik
