// The editing operations of FontDocument. Each checks everything first and then changes the
// document in one go, so that a refusal or a failed allocation (std::bad_alloc, passed on to the
// caller) leaves it exactly as it was.

#include "FontDocument.hpp"
#include "GlyphImageEdits.hpp"
#include "GlyphPixels.hpp"

#include <algorithm>
#include <limits>

namespace zarnik {

namespace {

// Sets an upper bound only, so callers pass non-negative values. The product is formed in 64 bits:
// 2048 bytes by 1048575 rows passes, while one row more makes 2147483648 and is refused.
bool FitsDataSize(std::int64_t widthBytes, std::int64_t height) {
    return widthBytes * height <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

// The common gate of the glyph operations. Its header test also covers their later use of
// header_->Height, and an empty table lets no index through.
bool FontDocument::HoldsGlyph(int index) const {
    return header_.has_value() && index >= 0 && index < GlyphCount();
}

bool FontDocument::SetPixels(int index, std::span<const PixelChange> changes) {
    if (!HoldsGlyph(index)) {
        return false;
    }
    GlyphRecord& glyph = glyphTable_[static_cast<std::size_t>(index)];
    const std::int32_t columns = GlyphDataColumns(glyph);
    const std::int32_t rows = GlyphDataRows(glyph, header_->Height);
    // Every change is checked before the first is written, since a bad one found half-way would
    // leave the earlier ones applied. An empty list passes and changes nothing.
    const bool allInside = std::all_of(changes.begin(), changes.end(), [&](const PixelChange& c) {
        return c.x >= 0 && c.x < columns && c.y >= 0 && c.y < rows && c.intensity <= 15;
    });
    if (!allInside) {
        return false;
    }
    for (const PixelChange& change : changes) {
        SetGlyphPixel(glyph, change.x, change.y, change.intensity);
    }
    return true;
}

bool FontDocument::SetGlyphWidth(int index, std::int32_t widthPixels) {
    if (!HoldsGlyph(index) || widthPixels < 0 || widthPixels > MaxGlyphWidth) {
        return false;
    }
    const std::int32_t height = header_->Height;
    // Two pixels share a byte, so width 5 needs 3 bytes a row, and at height 16 the glyph takes 48
    // bytes.
    const std::int32_t widthBytes = WidthBytesOf(widthPixels);
    if (!FitsDataSize(widthBytes, height)) {
        return false;
    }
    GlyphRecord& glyph = glyphTable_[static_cast<std::size_t>(index)];
    // An equal width skips the rebuild, which would otherwise repack rows that have padding bytes.
    if (widthPixels != glyph.WidthPixels) {
        glyph = GlyphAtWidth(glyph, height, widthPixels);
    }
    return true;
}

bool FontDocument::SetSpacing(int index, std::int32_t spaceLeft, std::int32_t spaceRight) {
    const auto inRange = [](std::int32_t space) {
        return space >= -MaxSpacing && space <= MaxSpacing;
    };
    // Both values are tested before either is stored, so one bad side leaves the other as it was.
    // Negative spacing is allowed.
    if (!HoldsGlyph(index) || !inRange(spaceLeft) || !inRange(spaceRight)) {
        return false;
    }
    GlyphRecord& glyph = glyphTable_[static_cast<std::size_t>(index)];
    glyph.SpaceLeft = spaceLeft;
    glyph.SpaceRight = spaceRight;
    return true;
}

bool FontDocument::ShiftGlyph(int index, ShiftDirection direction) {
    if (!HoldsGlyph(index)) {
        return false;
    }
    ShiftGlyphImage(glyphTable_[static_cast<std::size_t>(index)], header_->Height, direction);
    return true;
}

bool FontDocument::ClearGlyph(int index) {
    if (!HoldsGlyph(index)) {
        return false;
    }
    ClearGlyphImage(glyphTable_[static_cast<std::size_t>(index)], header_->Height);
    return true;
}

// Height is left out on purpose of the values set here: changing it without resizing the glyphs
// would break the rule that Pixels is WidthBytes x Height bytes long.
bool FontDocument::SetHeaderFields(std::int32_t width, std::int32_t a, std::int32_t b,
                                   std::int32_t c) {
    if (!header_) {
        return false;
    }
    header_->Width = width;
    header_->A = a;
    header_->B = b;
    header_->C = c;
    return true;
}

bool FontDocument::SetFontHeight(std::int32_t height) {
    if (!header_ || height < 0) {
        return false;
    }
    const bool allFit =
        std::all_of(glyphTable_.begin(), glyphTable_.end(), [height](const GlyphRecord& glyph) {
            return FitsDataSize(glyph.WidthBytes, height);
        });
    if (!allFit) {
        return false;
    }
    // Resizing can run out of memory at any glyph, so it works on a copy and the table is replaced
    // only at the end. With WidthBytes 2, going from height 3 to 5 grows a glyph from 6 to 10
    // bytes, the last 4 being 0; going to height 1 keeps the first 2.
    std::vector<GlyphRecord> resized = glyphTable_;
    for (GlyphRecord& glyph : resized) {
        // Rows are stored top first, so the bottom rows are the end of the block.
        glyph.Pixels.resize(
            static_cast<std::size_t>(glyph.WidthBytes) * static_cast<std::size_t>(height), 0);
    }
    glyphTable_ = std::move(resized);
    header_->Height = height;
    return true;
}

} // namespace zarnik
