#pragma once

#include "FileOutcome.hpp"
#include "FontTypes.hpp"
#include "GlyphImageEdits.hpp"
#include "StructureLog.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace zarnik {

// Bounds of what the editing operations make: a glyph's width, its spacing on either side.
inline constexpr std::int32_t MaxGlyphWidth = 4096;
inline constexpr std::int32_t MaxSpacing = 4096;

// One pixel to set: column, row and a 4-bit intensity.
struct PixelChange {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t intensity = 0;
};

// The pixel bytes past which an edit is refused: of one glyph, and of the whole font.
inline constexpr std::int64_t GlyphPixelBudget = std::int64_t{256} << 20;
inline constexpr std::int64_t DocumentPixelBudget = std::int64_t{1} << 30;

// The top or the bottom rows of every glyph.
enum class RowEdge { Top, Bottom };

// How many rows are blank (every byte 0) in every glyph, counted from the top and from the
// bottom. A font whose rows are all blank has them all counted at the top.
struct BlankRowCount {
    std::int32_t top = 0;
    std::int32_t bottom = 0;
};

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

    // Editing. Each operation is checked first and then done whole: false means refused, with
    // the document unchanged. Glyph operations need 0 <= index < GlyphCount(). Pixel operations
    // work on the glyph's image, WidthPixels x Height, and keep WidthBytes and the places beyond
    // WidthPixels as they are; only a change of width repacks the rows.

    // Refused when any change lies outside the image (or outside the row bytes of a damaged
    // record) or has an intensity above 15. Later changes of the same pixel win.
    bool SetPixels(int index, std::span<const PixelChange> changes);
    // 0 to MaxGlyphWidth. Columns are added blank or removed at the right; WidthBytes becomes
    // ceil(width / 2) and every kept pixel stays in its place. The glyph's own width changes
    // nothing, not even padding bytes beyond ceil(width / 2).
    bool SetGlyphWidth(int index, std::int32_t widthPixels);
    // Each -MaxSpacing to MaxSpacing.
    bool SetSpacing(int index, std::int32_t spaceLeft, std::int32_t spaceRight);
    // One pixel; what leaves the image is lost, what comes in is 0.
    bool ShiftGlyph(int index, ShiftDirection direction);
    // Every pixel of the image 0.
    bool ClearGlyph(int index);
    // The header values the editor carries without using them.
    bool SetHeaderFields(std::int32_t width, std::int32_t a, std::int32_t b, std::int32_t c);
    // Adds blank rows at the bottom of every glyph or removes bottom rows. Refused for a
    // negative height or one that makes a glyph's data size overflow 32 bits.
    bool SetFontHeight(std::int32_t height);

    // The glyph set. A glyph that comes in must fit the font: Pixels WidthBytes x Height bytes.

    // Puts glyphs before index (0 to GlyphCount()); glyphs is left empty. Refused when the font
    // would pass GlyphTableSlots glyphs.
    bool InsertGlyphs(int index, std::vector<GlyphRecord>& glyphs);
    // Takes count glyphs from first on out of the font, appending them to removed; the glyphs
    // after them move up. Refused unless all of them are held.
    bool DeleteGlyphs(int first, int count, std::vector<GlyphRecord>& removed);
    // Moves count glyphs from first on so that they start at index to; the others close up.
    bool MoveGlyphs(int first, int count, int to);
    // Exchanges glyphs[i] with the glyph at indices[i]: on return glyphs holds the glyphs that
    // were replaced.
    bool ReplaceGlyphs(std::span<const int> indices, std::vector<GlyphRecord>& glyphs);

    // Rows of every glyph, the Height changing with them. AddRows adds count rows at that edge:
    // blank when rows is empty, else rows[i] (WidthBytes x count bytes) for glyph i. Refused when
    // a glyph's data size would overflow 32 bits.
    bool AddRows(RowEdge edge, std::int32_t count, std::span<const PixelBytes> rows = {});
    // Removes count rows at that edge, appending each glyph's removed bytes to removed when given.
    bool RemoveRows(RowEdge edge, std::int32_t count, std::vector<PixelBytes>* removed = nullptr);
    BlankRowCount BlankRows() const;

    // The pixel bytes of every glyph together.
    std::int64_t PixelByteCount() const;

    bool HasHeader() const { return header_.has_value(); }
    // True when slot index holds a glyph.
    bool HoldsGlyph(int index) const;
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
