#pragma once

#include "FontTypes.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace zarnik {

// Writes the header and the glyphs in table order to stream, adding the structure log line of
// every part written to logLines. False as soon as a write fails.
bool WriteFont(std::FILE* stream, const FontHeader& header, const std::vector<GlyphRecord>& glyphs,
               std::vector<std::string>& logLines);

} // namespace zarnik
