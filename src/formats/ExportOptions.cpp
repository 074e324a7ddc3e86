/*
 * Translates between export formats and their names or file extensions, and checks or makes the C
 * identifier an export is named by. Format lookups are linear searches of two small tables, and an
 * unknown input yields an empty answer instead of an error. IdentifierFromPath builds its name
 * from the same character tests and keyword list that IsCIdentifier applies, so what it returns
 * passes that check.
 */
#include "ExportOptions.hpp"

#include "DefaultAscent.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace zarnik::formats {

namespace {

// Serves both directions, name to format and back. A format added to the enum needs a row here, or
// its name comes back empty and it cannot be found by name.
constexpr std::array<std::pair<ExportFormat, std::string_view>, 6> FormatNames{{
    {ExportFormat::Bdf, "bdf"},
    {ExportFormat::Bdf1, "bdf1"},
    {ExportFormat::Png, "png"},
    {ExportFormat::C, "c"},
    {ExportFormat::Gfx, "gfx"},
    {ExportFormat::Lvgl, "lvgl"},
}};

// Keys are lower case with the leading dot, the form ExportFormatOfPath looks up. Bdf1 and Lvgl
// have no row, so they cannot be chosen by extension.
constexpr std::array<std::pair<std::string_view, ExportFormat>, 4> Extensions{{
    {".bdf", ExportFormat::Bdf},
    {".png", ExportFormat::Png},
    {".c", ExportFormat::C},
    {".h", ExportFormat::Gfx},
}};

// C23's keywords, which take in every earlier standard's.
constexpr std::string_view Keywords[] = {"alignas",
                                         "alignof",
                                         "auto",
                                         "bool",
                                         "break",
                                         "case",
                                         "char",
                                         "const",
                                         "constexpr",
                                         "continue",
                                         "default",
                                         "do",
                                         "double",
                                         "else",
                                         "enum",
                                         "extern",
                                         "false",
                                         "float",
                                         "for",
                                         "goto",
                                         "if",
                                         "inline",
                                         "int",
                                         "long",
                                         "nullptr",
                                         "register",
                                         "restrict",
                                         "return",
                                         "short",
                                         "signed",
                                         "sizeof",
                                         "static",
                                         "static_assert",
                                         "struct",
                                         "switch",
                                         "thread_local",
                                         "true",
                                         "typedef",
                                         "typeof",
                                         "typeof_unqual",
                                         "union",
                                         "unsigned",
                                         "void",
                                         "volatile",
                                         "while",
                                         "_Alignas",
                                         "_Alignof",
                                         "_Atomic",
                                         "_BitInt",
                                         "_Bool",
                                         "_Complex",
                                         "_Decimal128",
                                         "_Decimal32",
                                         "_Decimal64",
                                         "_Generic",
                                         "_Imaginary",
                                         "_Noreturn",
                                         "_Static_assert",
                                         "_Thread_local"};

// The ranges are spelled out so that the answer does not depend on the locale, and bytes outside
// ASCII are refused.
bool IdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IdentifierPart(char c) {
    return IdentifierStart(c) || (c >= '0' && c <= '9');
}

std::string LowerAscii(std::string text) {
    for (char& c : text) {
        // Only A to Z change; other bytes pass through whatever the locale.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

} // namespace

std::string_view ExportFormatName(ExportFormat format) {
    for (const auto& [known, name] : FormatNames) {
        if (known == format) {
            return name;
        }
    }
    return {};
}

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
    for (const auto& [format, known] : FormatNames) {
        if (known == name) {
            return format;
        }
    }
    return std::nullopt;
}

std::optional<ExportFormat> ExportFormatOfPath(const std::filesystem::path& path) {
    // extension() includes the dot, so "FONT.BDF" is looked up as ".bdf". A path without an
    // extension gives an empty string, which matches no row.
    const std::string extension = LowerAscii(path.extension().string());
    for (const auto& [known, format] : Extensions) {
        if (known == extension) {
            return format;
        }
    }
    return std::nullopt;
}

std::int32_t DefaultAscent(const FontDocument& document, const charmap::CharacterMap& map) {
    // The qualified name selects the function of the outer namespace, which gets the map as a
    // function from glyph index to character.
    return zarnik::DefaultAscent(
        document, [&map](int index) { return charmap::CharacterOfGlyph(map, index); });
}

bool IsCIdentifier(std::string_view name) {
    // The empty test must come first, since front() of an empty view is undefined.
    return !name.empty() && IdentifierStart(name.front()) &&
           std::all_of(name.begin(), name.end(), IdentifierPart) &&
           std::find(std::begin(Keywords), std::end(Keywords), name) == std::end(Keywords);
}

std::string IdentifierFromPath(const std::filesystem::path& path) {
    std::string name = path.stem().string();
    // Works on single chars, so a character stored as several bytes becomes several underscores.
    // Afterwards each char is allowed in an identifier, though perhaps not as the first.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !IdentifierPart(c); }, '_');
    // Must precede the call of front() below.
    if (name.empty()) {
        return "font";
    }
    // With the characters already replaced, what can still fail is a leading digit or a keyword.
    // "8x16-bold" becomes "font_8x16_bold" and "int" becomes "font_int"; no keyword begins with
    // "font_", so the prefix cures both.
    if (!IdentifierStart(name.front()) || !IsCIdentifier(name)) {
        name = "font_" + name;
    }
    return name;
}

} // namespace zarnik::formats
