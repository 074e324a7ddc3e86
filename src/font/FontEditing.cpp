// The editing operations of FontDocument. Each checks everything first and then changes the
// document in one go, so that a refusal or a failed allocation leaves it exactly as it was.

#include "FontDocument.hpp"
#include "GlyphPixels.hpp"

#include <algorithm>
#include <limits>
#include <new>

namespace zarnik {

namespace {

bool FitsDataSize(std::int64_t widthBytes, std::int64_t height) {
    return widthBytes * height <= std::numeric_limits<std::int32_t>::max();
}

// Moves every pixel of the image one place; the place left open becomes 0.
void ShiftImage(GlyphRecord& glyph, std::int32_t columns, std::int32_t rows,
                ShiftDirection direction) {
    const auto take = [&glyph, columns, rows](std::int32_t x, std::int32_t y) -> std::uint8_t {
        return x >= 0 && x < columns && y >= 0 && y < rows ? GlyphPixel(glyph, x, y) : 0;
    };
    switch (direction) {
    case ShiftDirection::Left:
        for (std::int32_t y = 0; y < rows; ++y) {
            for (std::int32_t x = 0; x < columns; ++x) {
                SetGlyphPixel(glyph, x, y, take(x + 1, y));
            }
        }
        break;
    case ShiftDirection::Right:
        for (std::int32_t y = 0; y < rows; ++y) {
            for (std::int32_t x = columns - 1; x >= 0; --x) {
                SetGlyphPixel(glyph, x, y, take(x - 1, y));
            }
        }
        break;
    case ShiftDirection::Up:
        for (std::int32_t y = 0; y < rows; ++y) {
            for (std::int32_t x = 0; x < columns; ++x) {
                SetGlyphPixel(glyph, x, y, take(x, y + 1));
            }
        }
        break;
    case ShiftDirection::Down:
        for (std::int32_t y = rows - 1; y >= 0; --y) {
            for (std::int32_t x = 0; x < columns; ++x) {
                SetGlyphPixel(glyph, x, y, take(x, y - 1));
            }
        }
        break;
    }
}

} // namespace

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
    const std::int32_t widthBytes = (widthPixels + 1) / 2;
    if (!FitsDataSize(widthBytes, height)) {
        return false;
    }
    const GlyphRecord& old = glyphTable_[static_cast<std::size_t>(index)];
    if (widthPixels == old.WidthPixels) {
        return true;
    }
    const std::int32_t keptColumns = std::min(GlyphDataColumns(old), widthPixels);
    const std::int32_t keptRows = GlyphDataRows(old, height);
    try {
        GlyphRecord resized{widthPixels, widthBytes, old.SpaceLeft, old.SpaceRight, {}};
        resized.Pixels.assign(
            static_cast<std::size_t>(widthBytes) * static_cast<std::size_t>(height), 0);
        for (std::int32_t y = 0; y < keptRows; ++y) {
            for (std::int32_t x = 0; x < keptColumns; ++x) {
                SetGlyphPixel(resized, x, y, GlyphPixel(old, x, y));
            }
        }
        glyphTable_[static_cast<std::size_t>(index)] = std::move(resized);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool FontDocument::SetSpacing(int index, std::int32_t spaceLeft, std::int32_t spaceRight) {
    const auto inRange = [](std::int32_t space) {
        return space >= -MaxSpacing && space <= MaxSpacing;
    };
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
    GlyphRecord& glyph = glyphTable_[static_cast<std::size_t>(index)];
    ShiftImage(glyph, GlyphDataColumns(glyph), GlyphDataRows(glyph, header_->Height), direction);
    return true;
}

bool FontDocument::ClearGlyph(int index) {
    if (!HoldsGlyph(index)) {
        return false;
    }
    GlyphRecord& glyph = glyphTable_[static_cast<std::size_t>(index)];
    const std::int32_t columns = GlyphDataColumns(glyph);
    const std::int32_t rows = GlyphDataRows(glyph, header_->Height);
    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            SetGlyphPixel(glyph, x, y, 0);
        }
    }
    return true;
}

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
    try {
        std::vector<GlyphRecord> resized = glyphTable_;
        for (GlyphRecord& glyph : resized) {
            // Rows are stored top first, so the bottom rows are the end of the block.
            glyph.Pixels.resize(
                static_cast<std::size_t>(glyph.WidthBytes) * static_cast<std::size_t>(height), 0);
        }
        glyphTable_ = std::move(resized);
    } catch (const std::bad_alloc&) {
        return false;
    }
    header_->Height = height;
    return true;
}

} // namespace zarnik
