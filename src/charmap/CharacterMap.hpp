#pragma once

#include "CodePages.hpp"
#include "Utf8.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnik::charmap {

// Which character each glyph is: glyph n (from 0) is slot n.
inline constexpr char32_t NoCharacter = 0xFFFFFFFF; // a slot without a character: a blank glyph

// What cp1251:0x20-0xFE has always drawn for 0x98, the byte without a character, so that a
// range keeps glyph n the n-th byte of the range.
inline constexpr char32_t ReplacementCharacter = 0xFFFD;

struct CharacterMap {
    // The map as text that parses back to the same map without reading any file (an @FILE map
    // becomes its list of U+XXXX); what settings, recovery notes and exports keep.
    std::string text;
    std::vector<char32_t> characters; // one a slot; NoCharacter for a slot without one
    std::optional<CodePage> codePage; // set for the named code page maps and the page: forms
    std::vector<std::uint8_t> bytes;  // with codePage: the byte of each slot

    friend bool operator==(const CharacterMap&, const CharacterMap&) = default;
};

// Why a text was refused, for the front ends that word the count of characters themselves.
enum class MapProblem { None, Empty, TooManyCharacters, Malformed };

struct MapParse {
    std::optional<CharacterMap> map; // set when accepted
    std::string error;               // English, naming the part that is wrong, when refused
    std::vector<std::string> notes;  // what the user should know, such as a byte without character
    MapProblem problem = MapProblem::None;
    // How many characters the text gives, also when it gives more than a font holds.
    std::size_t count = 0;
};

// Reads the file of an @FILE map, given its path as written; none when it cannot.
using MapFileReader = std::function<std::optional<std::string>(const std::string&)>;

// The largest @FILE read: 223 lines with room for comments.
inline constexpr std::size_t LargestMapFile = 64 * 1024;

// The one syntax everywhere (new --chars, import --map, export --map, the editor's fields):
//   cp1251, koi8-r, iso8859-1, iso8859-5, cp437
//                          the 223 bytes 0x20-0x7E and 0x80-0xFF of the page in byte order, a
//                          byte without a character keeping its slot as a blank glyph;
//   ascii, digits          0x20-0x7E; 0-9;
//   cp1251:0x20-0x7E,0xC0-0xFF
//                          bytes and ranges of bytes of a page (koi8-r:0xC0-0xFF, ...);
//   U+0020-U+007E,U+0410   code points and ranges of them;
//   text:cp1251            the text after "text:", one character a glyph;
//   @FILE                  a file of one character a line, as U+XXXX or the character itself,
//                          # starting a comment;
//   anything else          UTF-8 text, one character a glyph.
// The names and prefixes are case-insensitive.
MapParse ParseCharacterMap(std::string_view text);
// The same, @FILE read by readFile.
MapParse ParseCharacterMap(std::string_view text, const MapFileReader& readFile);

// The default map wherever one is needed and none is given.
inline constexpr std::string_view DefaultMapText = "cp1251";
CharacterMap DefaultMap();

// The character of glyph n, none beyond the map or for a slot without a character.
std::optional<char32_t> CharacterOfGlyph(const CharacterMap& map, int glyph);

// "U+0041": how the messages name a character.
std::string CodePointName(char32_t c);

} // namespace zarnik::charmap
