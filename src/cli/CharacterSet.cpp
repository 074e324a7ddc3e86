/*
 * Turns the user's description of a character set into the characters of a font's slots.
 * ParseCharacterSet picks the form by how the text starts and hands it to CodePointRange,
 * CodePageRange or the UTF-8 decoder. Problems come back in the set's error, built by Failure,
 * while remarks that do not stop the work go into notes.
 */
#include "CharacterSet.hpp"

#include "Cp1251.hpp"
#include "Utf8.hpp"

#include <cctype>
#include <cstdio>
#include <regex>

namespace zarnik::cli {

namespace {

constexpr std::string_view CodePagePrefix = "cp1251:";

// The patterns let at most six hex digits through, so the conversion can neither fail nor
// overflow.
char32_t Hex(const std::ssub_match& digits) {
    return static_cast<char32_t>(std::stoul(digits.str(), nullptr, 16));
}

// Needs a hex digit after the plus sign, so "U+" alone or "U+-" is plain text. The cast matters
// because isxdigit is undefined for negative char values.
bool StartsWithCodePointRange(std::string_view text) {
    return text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+' &&
           std::isxdigit(static_cast<unsigned char>(text[2]));
}

CharacterSet Failure(std::string error) {
    CharacterSet set;
    set.error = std::move(error);
    return set;
}

CharacterSet CodePointRange(const std::string& text) {
    static const std::regex form(R"([Uu]\+([0-9A-Fa-f]{1,6})-[Uu]\+([0-9A-Fa-f]{1,6}))");
    std::smatch match;
    if (!std::regex_match(text, match, form)) {
        return Failure("'" + text + "' is not a range of code points such as U+0020-U+007E");
    }
    const char32_t first = Hex(match[1]);
    const char32_t last = Hex(match[2]);
    if (first > last) {
        return Failure("the range " + text + " runs backwards");
    }
    // Six digits reach up to FFFFFF, so the pattern alone does not keep this limit.
    if (last > 0x10FFFF) {
        return Failure("the range " + text + " goes beyond U+10FFFF, the last code point");
    }
    // True when the range overlaps the surrogates anywhere: U+D000-U+E000 is refused although both
    // of its ends are characters.
    if (first <= 0xDFFF && last >= 0xD800) {
        return Failure("the range " + text +
                       " includes U+D800 to U+DFFF, which are not characters");
    }
    CharacterSet set;
    for (char32_t c = first; c <= last; ++c) {
        set.characters.push_back(c);
    }
    return set;
}

CharacterSet CodePageRange(const std::string& text) {
    static const std::regex form(R"(0[xX]([0-9A-Fa-f]{1,2})-0[xX]([0-9A-Fa-f]{1,2}))");
    // The caller has checked the prefix, so the cut is within the text.
    const std::string range = text.substr(CodePagePrefix.size());
    std::smatch match;
    if (!std::regex_match(range, match, form)) {
        return Failure("'" + text + "' is not a range of code page bytes such as cp1251:0x20-0xFE");
    }
    const char32_t first = Hex(match[1]);
    const char32_t last = Hex(match[2]);
    if (first > last) {
        return Failure("the range " + text + " runs backwards");
    }
    CharacterSet set;
    // Counts in char32_t because an 8-bit counter would wrap from 0xFF to 0 and never pass a last
    // of 0xFF.
    for (char32_t byte = first; byte <= last; ++byte) {
        const std::optional<char32_t> c = Cp1251ToUnicode(static_cast<std::uint8_t>(byte));
        // Pushed before the note is written, so that size() is already the glyph's number from 1.
        // In cp1251:0x20-0xFE the byte 0x98 is glyph 0x98 - 0x20 + 1 = 121.
        set.characters.push_back(c.value_or(NoCharacterMark));
        if (!c) {
            char note[96];
            std::snprintf(note, sizeof note,
                          "cp1251 has no character at 0x%02X: glyph %zu holds %s instead",
                          static_cast<unsigned>(byte), set.characters.size(),
                          CodePointName(NoCharacterMark).c_str());
            set.notes.emplace_back(note);
        }
    }
    return set;
}

} // namespace

std::string CodePointName(char32_t c) {
    char text[16];
    // Pads to four digits and lets longer values grow: U+0041, U+1F600.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

CharacterSet ParseCharacterSet(std::string_view text) {
    if (StartsWithCodePointRange(text)) {
        return CodePointRange(std::string(text));
    }
    if (text.substr(0, CodePagePrefix.size()) == CodePagePrefix) {
        return CodePageRange(std::string(text));
    }
    std::optional<std::u32string> characters = DecodeUtf8(text);
    if (!characters) {
        return Failure("the characters are not valid UTF-8 text");
    }
    CharacterSet set;
    set.characters = std::move(*characters);
    return set;
}

} // namespace zarnik::cli
