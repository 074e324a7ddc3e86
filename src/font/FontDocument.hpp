#pragma once

#include "FontTypes.hpp"
#include "MessageSink.hpp"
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
    // Reads a whole file. False when it could not be opened or was refused as damaged; the user
    // has then been told why, and the document is empty with nothing logged. A file that was read
    // but lost glyphs on the way (cut short, too many glyphs) returns true after telling the user.
    bool LoadFont(const std::filesystem::path& path, StructureLog& log, MessageSink& messages);
    bool LoadFont(std::FILE* stream, StructureLog& log, MessageSink& messages);

    // True when the file was written. A failure has been shown to the user and leaves any file
    // already under that name as it was. An empty path, or a document without a header, does
    // nothing and returns false.
    bool SaveFont(const std::filesystem::path& path, StructureLog& log,
                  MessageSink& messages) const;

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
