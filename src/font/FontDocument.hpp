#pragma once

#include "FileOutcome.hpp"
#include "FontTypes.hpp"
#include "StructureLog.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

namespace zarnik {

// The font held in memory: a header and up to GlyphTableSlots glyphs, glyph index i being the
// glyph with symbol number i + 1. Every glyph's Pixels is WidthBytes x Height bytes long.
class FontDocument {
public:
    // Reads a whole file; only a regular file is read. The outcome is Loaded() when the document
    // took the file over, whole or with a loss (cut short, too many glyphs); otherwise the
    // document is empty with nothing logged. The caller tells the user.
    FileOutcome LoadFont(const std::filesystem::path& path, StructureLog& log);
    FileOutcome LoadFont(std::FILE* stream, StructureLog& log);

    // Done when the file was written. A failure leaves any file already under that name as it
    // was and appends no log line. An empty path (NoFileName), or a document without a header
    // (NoFont), does nothing.
    FileOutcome SaveFont(const std::filesystem::path& path, StructureLog& log) const;

    void FreeFont();

    // Makes the document a font built in memory. Refused (false, nothing changed) when there are
    // more than GlyphTableSlots glyphs, the Height or a WidthBytes is negative, or a glyph's
    // Pixels is not WidthBytes x Height bytes long.
    bool NewFont(const FontHeader& header, std::vector<GlyphRecord> glyphs);

    // Puts a new glyph into slot index. Refused (false, nothing changed) when the index holds no
    // glyph or the glyph does not fit the font: its Pixels must be WidthBytes x height bytes, and
    // height may differ from the font's Height only when no other glyph depends on it.
    bool ReplaceGlyph(int index, GlyphRecord glyph, std::int32_t height);

    bool HasHeader() const { return header_.has_value(); }
    // Only while HasHeader().
    const FontHeader& Header() const { return *header_; }
    int GlyphCount() const { return static_cast<int>(glyphTable_.size()); }
    // Only for 0 <= index < GlyphCount().
    const std::vector<GlyphRecord>& Glyphs() const { return glyphTable_; }
    const GlyphRecord& Glyph(int index) const {
        return glyphTable_[static_cast<std::size_t>(index)];
    }

private:
    std::optional<FontHeader> header_;
    std::vector<GlyphRecord> glyphTable_;
};

} // namespace zarnik
