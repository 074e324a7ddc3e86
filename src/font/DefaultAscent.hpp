#pragma once

#include "FontDocument.hpp"

#include <cstdint>
#include <functional>
#include <optional>

namespace zarnik {

// The character of glyph index, or none where the character map gives it none.
using GlyphCharacter = std::function<std::optional<char32_t>(int index)>;

// The rows above the baseline as an export takes them by default: among the glyphs whose
// characters stand on the baseline with a flat foot (the digits, A to Z, and the Cyrillic
// capitals U+0410 to U+042F and U+0401), the most common lowest ink row + 1, the larger on a tie;
// the font's Height when none of them has ink.
std::int32_t DefaultAscent(const FontDocument& document, const GlyphCharacter& characterOf);

} // namespace zarnik
