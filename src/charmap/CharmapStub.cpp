// A stand-in for the character map library until it is merged: cp1251 and U+ ranges only.
#include "CharacterMap.hpp"

#include <array>
#include <cstdio>

namespace zarnik::charmap {

namespace {

// Indexed by byte - 0x80, for bytes 0x80 to 0xBF. The 0 at index 24 marks 0x98, which has no
// character.
constexpr std::array<char32_t, 64> UpperHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

} // namespace

// The page is ignored: whichever is asked for, the answer is that of cp1251.
std::optional<char32_t> CodePageToUnicode(CodePage, std::uint8_t byte) {
    if (byte < 0x20 || byte == 0x7F) {
        return std::nullopt;
    }
    if (byte < 0x80) {
        return byte;
    }
    if (byte >= 0xC0) {
        // The last 64 bytes follow Unicode's order without gaps, so no table is needed: 0xE0 gives
        // U+0410 + 0x20 = U+0430.
        return U'\u0410' + (byte - 0xC0);
    }
    const char32_t c = UpperHalf[byte - 0x80];
    return c == 0 ? std::nullopt : std::optional<char32_t>(c);
}

std::string_view CodePageName(CodePage) {
    return "cp1251";
}

CharacterMap DefaultMap() {
    return *ParseCharacterMap(DefaultMapText).map;
}

std::string CodePointName(char32_t c) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(c));
    return text.data();
}

// CharacterMap.cpp defines this function as well, so a program can link only one of the two files.
// Names are compared exactly here, and "CP1251" is not understood.
MapParse ParseCharacterMap(std::string_view text) {
    CharacterMap map;
    map.text = std::string(text);
    if (text == "cp1251") {
        map.codePage = CodePage::Cp1251;
        for (int byte = 0x20; byte <= 0xFF; ++byte) {
            if (byte == 0x7F) {
                continue;
            }
            const auto c = CodePageToUnicode(CodePage::Cp1251, static_cast<std::uint8_t>(byte));
            // A byte without a character keeps its slot, so characters and bytes stay equally
            // long.
            map.characters.push_back(c.value_or(NoCharacter));
            map.bytes.push_back(static_cast<std::uint8_t>(byte));
        }
        return {map, {}, {}};
    }
    unsigned first = 0;
    unsigned last = 0;
    // sscanf needs a terminated string, which a view does not promise, hence the copy. Both ends
    // must be read and in order: U+0041-U+0043 gives three slots, a lone U+0041 is refused.
    if (std::sscanf(std::string(text).c_str(), "U+%x-U+%x", &first, &last) == 2 && first <= last) {
        for (unsigned c = first; c <= last; ++c) {
            map.characters.push_back(c);
        }
        return {map, {}, {}};
    }
    return {std::nullopt, "not understood: " + std::string(text), {}};
}

} // namespace zarnik::charmap
