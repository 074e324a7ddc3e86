#pragma once

#include "FontTypes.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace zarnik::cli {

struct FontProblem {
    // A fixed word for scripts: a reading's outcome (OutcomeCodeName: cannotOpen,
    // notRegularFile, shorterThanHeader, ... endsInsideGlyph, moreGlyphsThanSlots), or
    // widthBytesTooSmall or sizeMismatch, or notZarnikFont for a file plainly of another kind.
    std::string kind;
    // The same in English words.
    std::string text;
    // The glyph it concerns; 0 for the file as a whole.
    int symbolNumber = 0;
    // For sizeMismatch: what the header and the glyphs read take.
    std::int64_t expectedSize = 0;
};

struct InspectedGlyph {
    GlyphRecord record;
    // Where its pixel bytes begin.
    std::int64_t offset = 0;
    std::int64_t dataSize = 0;
};

// What a reading of a font file shows: its parts as far as they could be read, and what is
// wrong with it.
struct FontReport {
    // -1 when it cannot be measured.
    std::int64_t fileSize = -1;
    bool readable = false;
    FontHeader header;
    std::vector<InspectedGlyph> glyphs;
    std::vector<FontProblem> problems;
};

// Reads the font from the start of stream to its end.
FontReport InspectFont(std::FILE* stream);
// Opens the file as the document would; one that cannot be opened is a report of that problem.
FontReport InspectFile(const std::filesystem::path& path);

// The report as info prints it: a table of the glyphs and the problems, or one JSON document.
void WriteReportText(const FontReport& report, std::ostream& out);
std::string ReportJson(const FontReport& report);

} // namespace zarnik::cli
