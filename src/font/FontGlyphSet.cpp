// The operations of FontDocument on the glyph set and on the rows of every glyph. As the other
// edits, each checks everything first and then changes the document whole; an allocation that
// fails (std::bad_alloc, passed on) comes before any change.

#include "FontDocument.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace zarnik {

namespace {

// Also the byte offset at which row number rows starts. Both factors must be non-negative, because
// the casts would turn a negative one into a huge size.
std::size_t RowBytes(const GlyphRecord& glyph, std::int64_t rows) {
    return static_cast<std::size_t>(glyph.WidthBytes) * static_cast<std::size_t>(rows);
}

bool RowsFit(const GlyphRecord& glyph, std::int64_t height) {
    return std::int64_t{glyph.WidthBytes} * height <= std::numeric_limits<std::int32_t>::max();
}

// Needs 0 <= row < Height. Row 2 of a glyph with WidthBytes 3 is bytes 6 to 8; a glyph with
// WidthBytes 0 counts as blank in any row.
bool RowIsBlank(const GlyphRecord& glyph, std::int32_t row) {
    const std::uint8_t* bytes = glyph.Pixels.data() + RowBytes(glyph, row);
    return std::all_of(bytes, bytes + glyph.WidthBytes, [](std::uint8_t b) { return b == 0; });
}

} // namespace

bool FontDocument::InsertGlyphs(int index, std::vector<GlyphRecord>& glyphs) {
    if (!header_ || index < 0 || index > GlyphCount() ||
        glyphs.size() > static_cast<std::size_t>(GlyphTableSlots - GlyphCount())) {
        return false;
    }
    const std::int32_t height = header_->Height;
    const bool allFit = std::all_of(glyphs.begin(), glyphs.end(), [height](const GlyphRecord& g) {
        return g.WidthBytes >= 0 && g.Pixels.size() == RowBytes(g, height);
    });
    if (!allFit) {
        return false;
    }
    // Once there is room, the insertion itself allocates nothing; a table that has held these
    // glyphs before has it already.
    glyphTable_.reserve(glyphTable_.size() + glyphs.size());
    // index equal to GlyphCount() appends. The records are moved, so the caller's vector holds
    // emptied ones until it is cleared below.
    glyphTable_.insert(glyphTable_.begin() + index, std::make_move_iterator(glyphs.begin()),
                       std::make_move_iterator(glyphs.end()));
    glyphs.clear();
    return true;
}

bool FontDocument::DeleteGlyphs(int first, int count, std::vector<GlyphRecord>& removed) {
    // Comparing count with what is left after first avoids the sum first + count, which could
    // overflow. A first at or past the end leaves 0 or less, and count is at least 1, so it is
    // refused.
    if (!header_ || first < 0 || count < 1 || count > GlyphCount() - first) {
        return false;
    }
    // Reserved before any glyph is moved, so that appending cannot fail with part of the block
    // already taken out of the table.
    removed.reserve(removed.size() + static_cast<std::size_t>(count));
    const auto begin = glyphTable_.begin() + first;
    std::move(begin, begin + count, std::back_inserter(removed));
    glyphTable_.erase(begin, begin + count);
    return true;
}

bool FontDocument::MoveGlyphs(int first, int count, int to) {
    if (!header_ || first < 0 || count < 1 || count > GlyphCount() - first || to < 0 ||
        to > GlyphCount() - count) {
        return false;
    }
    // A move is a rotation of just the stretch between the old and the new place. In A B C D E,
    // moving 2 glyphs from 2 to 0 rotates the first four into C D A B E; moving 2 from 0 to 3
    // rotates all five into C D E A B. When to equals first, nothing changes.
    const auto table = glyphTable_.begin();
    if (to < first) {
        std::rotate(table + to, table + first, table + first + count);
    } else {
        std::rotate(table + first, table + first + count, table + to + count);
    }
    return true;
}

bool FontDocument::ReplaceGlyphs(std::span<const int> indices, std::vector<GlyphRecord>& glyphs) {
    if (!header_ || indices.size() != glyphs.size()) {
        return false;
    }
    const std::int32_t height = header_->Height;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (!HoldsGlyph(indices[i]) || glyphs[i].WidthBytes < 0 ||
            glyphs[i].Pixels.size() != RowBytes(glyphs[i], height)) {
            return false;
        }
    }
    // Swapping makes the operation its own reverse: with distinct indices, a second call with the
    // same arguments restores the font.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        std::swap(glyphTable_[static_cast<std::size_t>(indices[i])], glyphs[i]);
    }
    return true;
}

bool FontDocument::AddRows(RowEdge edge, std::int32_t count, std::span<const PixelBytes> rows) {
    if (!header_ || count < 0 || (!rows.empty() && rows.size() != glyphTable_.size())) {
        return false;
    }
    // Summed in 64 bits, as the height and count together may pass the 32-bit range before RowsFit
    // tests the result.
    const std::int64_t height = std::int64_t{header_->Height} + count;
    for (std::size_t i = 0; i < glyphTable_.size(); ++i) {
        const GlyphRecord& glyph = glyphTable_[i];
        if (!RowsFit(glyph, height) ||
            (!rows.empty() && rows[i].size() != RowBytes(glyph, count))) {
            return false;
        }
    }
    // No rows leave every glyph as it is: nothing is copied.
    if (count == 0) {
        return true;
    }
    // The new blocks are all built beside the old ones, so running out of memory here leaves the
    // font untouched.
    std::vector<PixelBytes> grown(glyphTable_.size());
    for (std::size_t i = 0; i < glyphTable_.size(); ++i) {
        const GlyphRecord& glyph = glyphTable_[i];
        std::vector<std::uint8_t> bytes(RowBytes(glyph, height), 0);
        const std::size_t added = RowBytes(glyph, count);
        // New rows at the top push the old ones down. With WidthBytes 2, height 3 and count 1, the
        // block is 8 bytes: at the top the old 6 go to offset 2 and the new 2 to offset 0, at the
        // bottom the old stay at 0 and the new go to offset 6.
        std::uint8_t* kept = bytes.data() + (edge == RowEdge::Top ? added : 0);
        std::copy(glyph.Pixels.begin(), glyph.Pixels.end(), kept);
        if (!rows.empty()) {
            std::copy(rows[i].begin(), rows[i].end(),
                      bytes.data() + (edge == RowEdge::Top ? 0 : glyph.Pixels.size()));
        }
        grown[i] = PixelBytes(std::move(bytes));
    }
    for (std::size_t i = 0; i < glyphTable_.size(); ++i) {
        std::swap(glyphTable_[i].Pixels, grown[i]);
    }
    header_->Height = static_cast<std::int32_t>(height);
    return true;
}

bool FontDocument::RemoveRows(RowEdge edge, std::int32_t count, std::vector<PixelBytes>* removed) {
    if (!header_ || count < 0 || count > header_->Height) {
        return false;
    }
    if (count == 0) {
        if (removed != nullptr) {
            // Still adds one empty entry for each glyph, so that the caller gets as many entries
            // as for any other count.
            removed->resize(removed->size() + glyphTable_.size());
        }
        return true;
    }
    const std::int32_t height = header_->Height - count;
    std::vector<PixelBytes> kept(glyphTable_.size());
    std::vector<PixelBytes> taken(removed != nullptr ? glyphTable_.size() : 0);
    for (std::size_t i = 0; i < glyphTable_.size(); ++i) {
        const GlyphRecord& glyph = glyphTable_[i];
        const std::uint8_t* bytes = glyph.Pixels.data();
        // With WidthBytes 2, height 4 and count 1, cut is 2: removing at the top keeps bytes 2 to
        // 7, and removing at the bottom keeps bytes 0 to 5 and takes 6 and 7.
        const std::size_t cut = RowBytes(glyph, count);
        const std::uint8_t* keptStart = bytes + (edge == RowEdge::Top ? cut : 0);
        kept[i] =
            PixelBytes(std::vector<std::uint8_t>(keptStart, keptStart + RowBytes(glyph, height)));
        if (removed != nullptr) {
            const std::uint8_t* cutStart =
                bytes + (edge == RowEdge::Top ? 0 : RowBytes(glyph, height));
            taken[i] = PixelBytes(std::vector<std::uint8_t>(cutStart, cutStart + cut));
        }
    }
    if (removed != nullptr) {
        // The last allocation, made before the caller's vector or the font changes. If removed was
        // empty, it now fits AddRows as rows, and the same edge and count put the rows back.
        removed->reserve(removed->size() + taken.size());
        std::move(taken.begin(), taken.end(), std::back_inserter(*removed));
    }
    for (std::size_t i = 0; i < glyphTable_.size(); ++i) {
        std::swap(glyphTable_[i].Pixels, kept[i]);
    }
    header_->Height = height;
    return true;
}

BlankRowCount FontDocument::BlankRows() const {
    if (!header_) {
        return {};
    }
    const std::int32_t height = header_->Height;
    // True for a font without glyphs, so all its rows are counted at the top.
    const auto blankInEvery = [this](std::int32_t row) {
        return std::all_of(glyphTable_.begin(), glyphTable_.end(),
                           [row](const GlyphRecord& glyph) { return RowIsBlank(glyph, row); });
    };
    BlankRowCount blank;
    while (blank.top < height && blankInEvery(blank.top)) {
        ++blank.top;
    }
    // Stops at the rows already counted from the top, so no row counts twice. At height 10 with
    // rows 0 to 2 and 8 to 9 blank, the result is top 3 and bottom 2.
    while (blank.top + blank.bottom < height && blankInEvery(height - 1 - blank.bottom)) {
        ++blank.bottom;
    }
    return blank;
}

// Sums the pixel sizes alone, without header or glyph records, in 64 bits because many glyphs
// together can pass the 32-bit range.
std::int64_t FontDocument::PixelByteCount() const {
    std::int64_t total = 0;
    for (const GlyphRecord& glyph : glyphTable_) {
        total += static_cast<std::int64_t>(glyph.Pixels.size());
    }
    return total;
}

} // namespace zarnik
