#pragma once

#include "BitmapFont.hpp"

#include <cstdint>
#include <span>

namespace zarnik::formats {

bool LooksLikePsf(std::span<const std::uint8_t> bytes);

// A PSF1 or PSF2 console font with its Unicode table (SourceEncoding::PsfTable), or as code
// page 437 when it has none. Glyph n has code n; the baseline is the cell's bottom.
BitmapRead ReadPsf(std::span<const std::uint8_t> bytes);

} // namespace zarnik::formats
