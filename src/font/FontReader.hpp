#pragma once

#include "FileOutcome.hpp"
#include "FontTypes.hpp"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zarnik {

// Everything one reading of a file yields. The document takes it over only when the outcome is
// Loaded(), so that a refused file leaves neither glyphs nor log lines behind.
struct FontReading {
    FileOutcome outcome;
    FontHeader header;
    std::vector<GlyphRecord> glyphs;
    std::vector<std::string> logLines;
};

// Size of the file behind an open stream; the position is kept. -1 when it cannot be measured.
std::int64_t FileSizeOf(std::FILE* stream);

// Whether a reading keeps the pixel blocks or only steps over them. A reading that skips them
// finds the same glyphs, lines and damage, but leaves every glyph's Pixels empty.
enum class PixelBlocks { Read, Skip };

// Reads a font from the current position (the start of the file) to its end. Never allocates
// more than what is left of the file.
FontReading ReadFont(std::FILE* stream, PixelBlocks pixels = PixelBlocks::Read);

} // namespace zarnik
