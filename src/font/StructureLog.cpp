/*
 * Builds the text lines that StructureLog appends: one for the font header and one for a glyph.
 * Both return a finished string without a line break and keep no state.
 */
#include "StructureLog.hpp"

#include <charconv>

namespace zarnik {

namespace {

// Upper-case hexadecimal without a prefix. The 24 characters suffice: a 64-bit value takes at most
// 16 digits and a minus sign, so the error code of to_chars is not looked at.
std::string HexOffset(std::int64_t offset) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), offset, 16).ptr;
    std::string text(digits, end);
    for (char& c : text) {
        if (c >= 'a' && c <= 'f') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    // One digit gets a leading zero: 10 gives "a", then "A", then "0A", while 255 stays "FF".
    return text.size() < 2 ? "0" + text : text;
}

} // namespace

std::string HeaderLine(const FontHeader& header) {
    return "Шрифт: Высота=" + std::to_string(header.Height) +
           "; Ширина= " + std::to_string(header.Width) + ";" +
           "A= " + std::to_string(header.A) + ";" +
           "B= " + std::to_string(header.B) + ";" +
           "C= " + std::to_string(header.C) + ";";
}

std::string GlyphLine(std::int32_t number, std::int64_t offset, const GlyphRecord& fields,
                      std::int32_t dataSize) {
    return "Символ[" + std::to_string(number) + "]: " +
           "Смещение= " + HexOffset(offset) + "h; " +
           "Ширина в пикселях=" + std::to_string(fields.WidthPixels) + "; " +
           "Ширина в байтах= " + std::to_string(fields.WidthBytes) + "; " +
           "SpaceLeft= " + std::to_string(fields.SpaceLeft) + "; " +
           "SpaceRight= " + std::to_string(fields.SpaceRight) + "; " +
           "Размер данных= " + std::to_string(dataSize) + ";";
}

} // namespace zarnik
