#pragma once

#include "CodePages.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnik::charmap {

inline constexpr char32_t NoCharacter = 0xFFFFFFFF;

struct CharacterMap {
    std::string text;
    std::vector<char32_t> characters;
    std::optional<CodePage> codePage;
    std::vector<std::uint8_t> bytes;
};

struct MapParse {
    std::optional<CharacterMap> map;
    std::string error;
    std::vector<std::string> notes;
};

MapParse ParseCharacterMap(std::string_view text);
inline constexpr std::string_view DefaultMapText = "cp1251";
CharacterMap DefaultMap();
std::string CodePointName(char32_t c);

} // namespace zarnik::charmap
