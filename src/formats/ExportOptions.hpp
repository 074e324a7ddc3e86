#pragma once

#include "CharacterMap.hpp"
#include "FontDocument.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zarnik::formats {

enum class ExportFormat { Bdf, Bdf1, Png, C, Gfx, Lvgl };

// "bdf", "bdf1", "png", "c", "gfx", "lvgl".
std::string_view ExportFormatName(ExportFormat format);
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);
// .bdf, .png, .c and .h (gfx); lvgl has no extension of its own, its files being .c too.
std::optional<ExportFormat> ExportFormatOfPath(const std::filesystem::path& path);

inline constexpr std::uint8_t DefaultThreshold = 8;
inline constexpr std::uint8_t MinThreshold = 1;
inline constexpr std::uint8_t MaxThreshold = 15;

struct ExportOptions {
    // Which character each glyph is.
    charmap::CharacterMap map;
    // The C identifier of the c, gfx and lvgl outputs and the FONT name of BDF.
    std::string name = "font";
    // Rows from the top of a cell down to the baseline, 0 to Height; none: DefaultAscent.
    std::optional<std::int32_t> ascent;
    // The least intensity that is ink in the one-bit formats (bdf1, gfx).
    std::uint8_t threshold = DefaultThreshold;
};

// Why a font was not exported.
enum class ExportRefusalKind {
    NameNotIdentifier,   // options.name is not a C identifier
    AscentOutOfRange,    // options.ascent outside 0..Height
    ThresholdOutOfRange, // options.threshold outside MinThreshold..MaxThreshold
    NoFont,              // the document holds no font
    NoGlyphToExport,     // no glyph has a code the format can hold
    GlyphTooLarge,       // glyph's box, offsets or advance do not fit the format's fields
                         // (a BDF advance: 32 bits)
    HeightTooLarge,      // the line height does not fit the format
    BitmapsTooLarge,     // the bitmaps overflow the format's offsets, from glyph on
    OutputTooLarge,      // the file would be larger than LargestExport (or PNG's picture limits)
};

// The most an export writes: a font of a few empty glyphs may still ask for billions of rows.
inline constexpr std::int64_t LargestExport = std::int64_t{1} << 30;

struct ExportRefusal {
    ExportRefusalKind kind;
    // From 0, for GlyphTooLarge and BitmapsTooLarge.
    int glyph = -1;
};

struct ExportResult {
    // The file's contents, when exported.
    std::string bytes;
    std::optional<ExportRefusal> refusal;
    // The characters of the map beyond the font's last glyph.
    std::size_t unusedCharacters = 0;
    // The glyphs without a character (or code) of the map: left out of the formats that find
    // glyphs by code (gfx, lvgl), written unencoded in BDF.
    std::size_t glyphsWithoutCode = 0;
    bool glyphsWithoutCodeLeftOut = false;
};

// The rows from the top of a cell to the baseline that the glyphs of the map's digits and
// capitals show (zarnik::DefaultAscent of the map's characters).
std::int32_t DefaultAscent(const FontDocument& document, const charmap::CharacterMap& map);

// True for a C identifier that is not a keyword.
bool IsCIdentifier(std::string_view name);
// The file's name without its extension, each character that cannot be in a C identifier
// made '_', and "font_" before it when it starts with a digit or is a keyword ("font" if empty).
std::string IdentifierFromPath(const std::filesystem::path& path);

} // namespace zarnik::formats
