// Feeds arbitrary text to the character map parser, and with a leading '@' the rest as the
// @FILE's lines, and checks what it accepts: no more slots than a font holds, every slot a
// character or blank, a byte for each slot of a code page map, and a text that parses back to the
// same map without reading a file.
#include "CharacterMap.hpp"
#include "FontTypes.hpp"
#include "FuzzSupport.hpp"

#include <cstdint>
#include <string>

using zarnik::fuzz::Require;
namespace charmap = zarnik::charmap;

namespace {

bool IsCharacter(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const bool isFile = !input.empty() && input.front() == '@';
    const std::string file = isFile ? input.substr(1) : std::string();
    const charmap::MapFileReader readFile = [&](const std::string&) -> std::optional<std::string> {
        if (isFile) {
            return file;
        }
        return std::nullopt;
    };
    const charmap::MapParse parse =
        charmap::ParseCharacterMap(isFile ? std::string("@chars.txt") : input, readFile);
    if (!parse.map) {
        Require(!parse.error.empty() && parse.problem != charmap::MapProblem::None);
        return 0;
    }
    const charmap::CharacterMap& map = *parse.map;
    Require(parse.problem == charmap::MapProblem::None && parse.error.empty());
    Require(!map.characters.empty() &&
            map.characters.size() <= static_cast<std::size_t>(zarnik::GlyphTableSlots));
    Require(parse.count == map.characters.size());
    Require(map.bytes.size() == (map.codePage ? map.characters.size() : 0));
    for (const char32_t c : map.characters) {
        Require(c == charmap::NoCharacter || IsCharacter(c));
    }
    const charmap::MapParse again = charmap::ParseCharacterMap(
        map.text, [](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    Require(again.map && again.map->characters == map.characters && again.map->bytes == map.bytes &&
            again.map->codePage == map.codePage);
    return 0;
}
