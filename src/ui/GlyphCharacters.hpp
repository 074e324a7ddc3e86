#pragma once

#include "CharacterMap.hpp"

#include <QString>

namespace zarnik::ui {

// A map kept as text (in the settings, in a recovery note): parsed, or cp1251 when the text is
// no map (a damaged setting), since a document always has one.
charmap::CharacterMap KeptMap(const std::string& text);

// "A, U+0041": the character of glyph index (from 0) in the map; empty when the map gives it
// none.
QString GlyphCharacterText(const charmap::CharacterMap& map, int index);

// "Символ 34: A, U+0041", or "Символ 120: нет в таблице символов".
QString GlyphCaption(const charmap::CharacterMap& map, int index);

} // namespace zarnik::ui
