/*
 * Restores a character map from its text and words a glyph's character for display; the captions
 * count glyphs from 1, while the map is asked with an index from 0.
 */
#include "GlyphCharacters.hpp"

namespace zarnik::ui {

charmap::CharacterMap KeptMap(const std::string& text) {
    charmap::MapParse parse = charmap::ParseCharacterMap(text);
    return parse.map ? std::move(*parse.map) : charmap::DefaultMap();
}

QString GlyphCharacterText(const charmap::CharacterMap& map, int index) {
    const std::optional<char32_t> character = charmap::CharacterOfGlyph(map, index);
    if (!character) {
        return {};
    }
    // Points at the one char32_t inside the optional, hence the length 1.
    return QString::fromUcs4(&*character, 1) + QStringLiteral(", ") +
           QString::fromStdString(charmap::CodePointName(*character));
}

QString GlyphCaption(const charmap::CharacterMap& map, int index) {
    const QString character = GlyphCharacterText(map, index);
    return QStringLiteral("Символ %1: %2")
        .arg(index + 1)
        .arg(character.isEmpty() ? QStringLiteral("нет в таблице символов") : character);
}

} // namespace zarnik::ui
