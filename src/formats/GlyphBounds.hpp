#pragma once

#include "BitmapFont.hpp"
#include "ReadOutcome.hpp"

#include <cstddef>
#include <optional>

namespace zarnik::formats {

// The checks every reader makes before it sets a glyph's pixels aside: the box's sides, the
// number of glyphs and the pixels of all glyphs together.
class GlyphBounds {
public:
    explicit GlyphBounds(std::string_view format) : format_(format) {}

    std::optional<ReadOutcome> CheckCount(std::int64_t count) const {
        if (count < 0 || static_cast<std::uint64_t>(count) > MaxGlyphCount) {
            return ReadOutcome::Damage(ReadOutcomeCode::TooManyGlyphs, format_, "glyphs", count,
                                       static_cast<std::int64_t>(MaxGlyphCount));
        }
        return std::nullopt;
    }

    // Takes the glyph's pixels from the budget.
    std::optional<ReadOutcome> Take(std::int64_t index, std::int64_t width, std::int64_t height) {
        if (width < 0 || height < 0 || width > MaxGlyphSide || height > MaxGlyphSide) {
            return ReadOutcome::Damage(ReadOutcomeCode::GlyphTooLarge, format_, "glyph",
                                       width < 0 || width > MaxGlyphSide ? width : height,
                                       MaxGlyphSide)
                .AtGlyph(index);
        }
        const auto pixels = static_cast<std::size_t>(width * height);
        if (pixels > PixelBudget - used_) {
            return ReadOutcome::Damage(ReadOutcomeCode::PixelsOverBudget, format_, "glyphs",
                                       static_cast<std::int64_t>(used_ + pixels),
                                       static_cast<std::int64_t>(PixelBudget))
                .AtGlyph(index);
        }
        used_ += pixels;
        return std::nullopt;
    }

private:
    std::string_view format_;
    std::size_t used_ = 0;
};

} // namespace zarnik::formats
