#pragma once

#include "FontTypes.hpp"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace zarnik {

// What an accepted file lost on reading; message then tells the user.
enum class FontLoss { None, EndsInsideGlyph, MoreGlyphsThanSlots };

// Everything one reading of a file yields. The document takes it over only when the file was
// accepted, so that a refused file leaves neither glyphs nor log lines behind.
struct FontReading {
    bool accepted = false;
    FontHeader header;
    std::vector<GlyphRecord> glyphs;
    std::vector<std::string> logLines;
    // Set when the file was refused (with accepted false) or accepted with a loss to report.
    std::optional<std::string> message;
    FontLoss loss = FontLoss::None;
};

// Size of the file behind an open stream; the position is kept. -1 when it cannot be measured.
std::int64_t FileSizeOf(std::FILE* stream);

// Reads a font from the current position (the start of the file) to its end.
FontReading ReadFont(std::FILE* stream);

} // namespace zarnik
