#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarnik::cli {

// The characters of a new font in slot order, from one of three forms:
//   U+0020-U+007E      the code points of a range, both ends included;
//   cp1251:0x20-0xFE   the characters of a range of code page 1251 bytes;
//   anything else      UTF-8 text, one character a slot.
// A text is taken as a range when it starts with "U+" and a hex digit, or with "cp1251:".
struct CharacterSet {
    std::u32string characters;
    // What the user should know about the set, such as a byte without a character.
    std::vector<std::string> notes;
    // Empty when the text was understood.
    std::string error;
};

// The code page byte 0x98 has no character; its slot keeps its place, so that glyph n stays the
// n-th byte of the range, and holds this mark.
inline constexpr char32_t NoCharacterMark = U'\uFFFD';

CharacterSet ParseCharacterSet(std::string_view text);

// "U+0041": how the messages name a character.
std::string CodePointName(char32_t c);

} // namespace zarnik::cli
