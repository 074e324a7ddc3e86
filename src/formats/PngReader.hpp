#pragma once

#include "BitmapFont.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace zarnik::formats {

struct CellSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct PngOptions {
    // The grid of a picture that is not one of our sheets.
    std::optional<CellSize> cell;
    // Black ink on white instead of white on black.
    bool invert = false;
};

// The keyword of the tEXt chunk our sheets carry.
inline constexpr std::string_view SheetNoteKeyword = "zarnik-font";

bool LooksLikePng(std::span<const std::uint8_t> bytes);

// A sheet of our own export (its tEXt note gives every glyph's record back, with ZARNIK_HEADER
// and ZARNIK_MAP as properties), or any other picture as a grid of cells left to right, top to
// bottom, the ink from the luminance. Glyphs come in order (SourceEncoding::InOrder).
BitmapRead ReadPng(std::span<const std::uint8_t> bytes, const PngOptions& options);

} // namespace zarnik::formats
