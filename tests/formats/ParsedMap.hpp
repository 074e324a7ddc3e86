#pragma once

#include "CharacterMap.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace zarnik::testing {

// The map text names; a text that does not parse fails the test and gives the default map.
inline charmap::CharacterMap MapOf(std::string_view text) {
    charmap::MapParse parse = charmap::ParseCharacterMap(text);
    EXPECT_TRUE(parse.map) << text << ": " << parse.error;
    return parse.map.value_or(charmap::DefaultMap());
}

} // namespace zarnik::testing
