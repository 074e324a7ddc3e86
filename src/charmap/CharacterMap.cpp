/*
 * Turns the text of a character map into one character per glyph slot, or into a refusal that says
 * what is wrong. Parse picks the form from how the text looks and hands it to that form's reader,
 * which fills a Gathered; Finish then makes the map or refuses it for its count. Item readers
 * report a Problem, and the first one refuses the whole text. The order of the tests in Parse
 * decides what an ambiguous text means, and what no form claims is taken as literal characters.
 */
#include "CharacterMap.hpp"

#include "FontTypes.hpp"
#include "MapFile.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>

namespace zarnik::charmap {

namespace {

constexpr std::string_view TextPrefix = "text:";
constexpr std::size_t Slots = GlyphTableSlots;
constexpr char32_t LastCodePoint = 0x10FFFF;
constexpr std::uint8_t ByteWithoutCharacter = 0x98;

// The slots of a map as they are gathered; past a font's room only counted.
struct Gathered {
    std::vector<char32_t> characters;
    std::vector<std::uint8_t> bytes;
    std::size_t count = 0;
    std::vector<std::string> notes;

    // Counting goes on after storing stops, so U+0000-U+D7FF stores no more than a font's room and
    // the refusal can still name all 55296 characters.
    void Add(char32_t c) {
        if (++count <= Slots) {
            characters.push_back(c);
        }
    }
    // The first Add has already raised count, so both tests agree and bytes stays as long as
    // characters as long as a page map uses this form alone.
    void Add(char32_t c, std::uint8_t byte) {
        Add(c);
        if (count <= Slots) {
            bytes.push_back(byte);
        }
    }
};

// Empty when the part was understood, else what is wrong with it.
using Problem = std::string;

// The sizes are compared first because std::equal takes b's length on trust. The characters go to
// tolower as unsigned char, since a negative char would be undefined there.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Gives at least one item: an empty list yields one empty item, and "a,,b" an empty one in the
// middle, which the item forms then refuse.
std::vector<std::string_view> Items(std::string_view list) {
    std::vector<std::string_view> items;
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        // Without a further comma the length is npos - start, which substr cuts down to the rest
        // of the list.
        items.push_back(Trimmed(list.substr(start, comma - start)));
        if (comma == std::string_view::npos) {
            return items;
        }
        start = comma + 1;
    }
}

// The patterns of the callers let through one to six hexadecimal digits, so stoul can neither
// throw nor overflow.
char32_t Hex(const std::csub_match& digits) {
    return static_cast<char32_t>(std::stoul(digits.str(), nullptr, 16));
}

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

bool IsControlByte(std::uint8_t byte) {
    return byte < 0x20 || byte == 0x7F;
}

std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(text).push_back('\'');
    return quoted;
}

std::string ByteName(unsigned byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

MapParse Refused(MapProblem problem, std::string error, std::size_t count = 0) {
    MapParse parse;
    parse.problem = problem;
    parse.error = std::move(error);
    parse.count = count;
    return parse;
}

// The map of what was gathered, or its refusal for its count; subject names the map.
MapParse Finish(std::string text, Gathered gathered, std::optional<CodePage> page,
                const std::string& subject = "the map") {
    if (gathered.count == 0) {
        return Refused(MapProblem::Empty, subject + " gives no character");
    }
    if (gathered.count > Slots) {
        return Refused(MapProblem::TooManyCharacters,
                       subject + " gives " + std::to_string(gathered.count) +
                           " characters; a font holds at most " + std::to_string(Slots),
                       gathered.count);
    }
    MapParse parse;
    parse.count = gathered.count;
    parse.notes = std::move(gathered.notes);
    // The bytes go along only with a page, so a map without one has an empty bytes, not one of
    // another length than characters.
    parse.map = CharacterMap{std::move(text), std::move(gathered.characters), page,
                             page ? std::move(gathered.bytes) : std::vector<std::uint8_t>{}};
    return parse;
}

MapParse Malformed(std::string error) {
    return Refused(MapProblem::Malformed, std::move(error));
}

// The 223 printable bytes of a page in byte order.
MapParse WholeCodePage(std::string_view text, CodePage page) {
    Gathered gathered;
    for (unsigned byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F) {
            continue;
        }
        const auto value = static_cast<std::uint8_t>(byte);
        // A byte without a character still takes a slot, which keeps the later glyphs in place.
        // Byte 0x98 is slot 0x98 - 0x20 - 1 = 119, one less for the skipped 0x7F.
        gathered.Add(CodePageToUnicode(page, value).value_or(NoCharacter), value);
    }
    return Finish(std::string(text), std::move(gathered), page);
}

// Both ends belong to the range: ascii gives 0x7E - 0x20 + 1 = 95 characters.
MapParse NamedRange(std::string_view text, char32_t first, char32_t last) {
    Gathered gathered;
    for (char32_t c = first; c <= last; ++c) {
        gathered.Add(c);
    }
    return Finish(std::string(text), std::move(gathered), std::nullopt);
}

// None means that the text is no name at all, and Parse goes on to the other forms. Only the whole
// text counts, so "digits1" ends up as seven literal characters.
std::optional<MapParse> Named(std::string_view text) {
    if (EqualNoCase(text, "ascii")) {
        return NamedRange(text, 0x20, 0x7E);
    }
    if (EqualNoCase(text, "digits")) {
        return NamedRange(text, U'0', U'9');
    }
    if (const std::optional<CodePage> page = CodePageNamed(text)) {
        return WholeCodePage(text, *page);
    }
    return std::nullopt;
}

// A byte named alone must have a character, while a range is more lenient: cp1251:0x98 is refused,
// but cp1251:0x97-0x99 gives three slots. When an item fails halfway, what it already added stays
// in gathered, which the caller then drops.
Problem CodePageItem(CodePage page, std::string_view item, Gathered& gathered) {
    static const std::regex form(R"(0[xX]([0-9A-Fa-f]{1,2})(-0[xX]([0-9A-Fa-f]{1,2}))?)");
    const std::string_view name = CodePageName(page);
    std::cmatch match;
    if (!std::regex_match(item.begin(), item.end(), match, form)) {
        return std::string(name) + ": " + Quoted(item) +
               " is not a byte or a range of bytes such as 0x20-0xFE";
    }
    const bool range = match[2].matched;
    const char32_t first = Hex(match[1]);
    const char32_t last = range ? Hex(match[3]) : first;
    if (first > last) {
        return std::string(name) + ": the range " + std::string(item) + " runs backwards";
    }
    // The counter is wider than a byte on purpose: a std::uint8_t would wrap from 0xFF to 0, and a
    // range up to 0xFF would never end.
    for (char32_t byte = first; byte <= last; ++byte) {
        const auto value = static_cast<std::uint8_t>(byte);
        const std::optional<char32_t> c = CodePageToUnicode(page, value);
        // The page's own character comes first, so a control byte for which the page has one, as
        // cp437 does, is not drawn as a control code.
        if (c) {
            gathered.Add(*c, value);
        } else if (range && IsControlByte(value)) {
            // As ranges have always read them: the control code, drawn as Qt draws it.
            gathered.Add(value, value);
        } else if (range && page == CodePage::Cp1251 && value == ByteWithoutCharacter) {
            gathered.Add(ReplacementCharacter, value);
            // Add has already counted this slot, so count is its number from 1: in
            // cp1251:0x97-0x99 the note names glyph 2.
            gathered.notes.push_back(std::string(name) + " has no character at " + ByteName(value) +
                                     ": glyph " + std::to_string(gathered.count) + " holds " +
                                     CodePointName(ReplacementCharacter) + " instead");
        } else {
            return std::string(name) + " has no character at " + ByteName(value);
        }
    }
    return {};
}

MapParse CodePageList(std::string_view text, CodePage page, std::string_view list) {
    Gathered gathered;
    // Caught before the split, since Items would give one empty item and the message would then
    // quote nothing.
    if (Trimmed(list).empty()) {
        return Malformed(Quoted(text) + " names no bytes; such as " +
                         std::string(CodePageName(page)) + ":0x20-0xFE");
    }
    for (const std::string_view item : Items(list)) {
        if (Problem problem = CodePageItem(page, item, gathered); !problem.empty()) {
            return Malformed(std::move(problem));
        }
    }
    return Finish(std::string(text), std::move(gathered), page);
}

// "cp1252:0x80" is meant as a code page; "Note: 0x80" is text.
bool LooksLikeCodePageList(std::string_view prefix, std::string_view list) {
    // No blank is skipped before "0x", and that is what leaves "Note: 0x80" as text; "Note:0x80"
    // would be refused as an unknown page.
    static const std::regex name(R"([A-Za-z][A-Za-z0-9_-]*)");
    return std::regex_match(prefix.begin(), prefix.end(), name) && StartsWithNoCase(list, "0x");
}

std::string KnownCodePages() {
    std::string names;
    for (const CodePage page : AllCodePages) {
        names += (names.empty() ? "" : ", ") + std::string(CodePageName(page));
    }
    return names;
}

Problem CodePointItem(std::string_view item, Gathered& gathered) {
    static const std::regex form(R"([Uu]\+([0-9A-Fa-f]{1,6})(-[Uu]\+([0-9A-Fa-f]{1,6}))?)");
    std::cmatch match;
    if (!std::regex_match(item.begin(), item.end(), match, form)) {
        return Quoted(item) + " is not a code point or a range of them such as U+0020-U+007E";
    }
    const bool range = match[2].matched;
    const char32_t first = Hex(match[1]);
    const char32_t last = range ? Hex(match[3]) : first;
    const std::string what = range ? "the range " + std::string(item) : std::string(item);
    if (first > last) {
        return what + " runs backwards";
    }
    // As first is not above last here, testing last bounds both ends.
    if (last > LastCodePoint) {
        return what + " goes beyond U+10FFFF, the last code point";
    }
    // Tests for overlap, not just the ends: U+D000-U+E000 is refused although neither end is a
    // surrogate.
    if (first <= 0xDFFF && last >= 0xD800) {
        return what + (range ? " includes" : " is one of") +
               " U+D800 to U+DFFF, which are not characters";
    }
    for (char32_t c = first; c <= last; ++c) {
        gathered.Add(c);
    }
    return {};
}

// Items are added in the order written and repeats are kept: U+0041,U+0041 gives two glyphs of the
// same character.
MapParse CodePointList(std::string_view text) {
    Gathered gathered;
    for (const std::string_view item : Items(text)) {
        if (Problem problem = CodePointItem(item, gathered); !problem.empty()) {
            return Malformed(std::move(problem));
        }
    }
    return Finish(std::string(text), std::move(gathered), std::nullopt);
}

// One digit after "U+" is enough to settle the form. "U+2 apples" is therefore refused as a bad
// code point and not read as text, while "U+" alone is text.
bool StartsWithCodePoint(std::string_view text) {
    return text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+' &&
           std::isxdigit(static_cast<unsigned char>(text[2]));
}

// text is the map as written, prefix included, and is kept so that it parses back the same way;
// characters is the part that becomes glyphs.
MapParse PlainText(std::string_view text, std::string_view characters) {
    const std::optional<std::u32string> decoded = DecodeUtf8(characters);
    if (!decoded) {
        return Malformed("the characters are not valid UTF-8 text");
    }
    Gathered gathered;
    for (const char32_t c : *decoded) {
        gathered.Add(c);
    }
    return Finish(std::string(text), std::move(gathered), std::nullopt);
}

// One line of an @FILE: nothing, U+XXXX or one character.
Problem FileLine(std::string_view line, Gathered& gathered) {
    // The comment is cut before the blanks are trimmed, so '#' and the space cannot stand for
    // themselves in a file; they are written U+0023 and U+0020.
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) {
        return {};
    }
    static const std::regex form(R"([Uu]\+([0-9A-Fa-f]{1,6}))");
    std::cmatch match;
    if (std::regex_match(line.begin(), line.end(), match, form)) {
        const char32_t c = Hex(match[1]);
        if (c > LastCodePoint) {
            return std::string(line) + " goes beyond U+10FFFF, the last code point";
        }
        if (IsSurrogate(c)) {
            return std::string(line) + " is one of U+D800 to U+DFFF, which are not characters";
        }
        gathered.Add(c);
        return {};
    }
    const std::optional<std::u32string> decoded = DecodeUtf8(line);
    if (!decoded) {
        return "not valid UTF-8 text";
    }
    // Counts code points, so a letter followed by a combining mark is two and is refused.
    if (decoded->size() != 1) {
        return Quoted(line) + " is not one character or U+XXXX";
    }
    gathered.Add(decoded->front());
    return {};
}

MapParse FileMap(std::string_view text, const MapFileReader& readFile) {
    const std::string path(text.substr(1));
    const std::string subject = "@" + path;
    if (path.empty()) {
        return Malformed("'@' names no file; such as @chars.txt");
    }
    const std::optional<std::string> contents = readFile(path);
    if (!contents) {
        return Malformed(subject + " cannot be read");
    }
    std::string_view rest = *contents;
    // The UTF-8 byte order mark would otherwise count as a character of the first line and make
    // "A" there two characters.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") {
        rest.remove_prefix(3);
    }
    Gathered gathered;
    // Blank and comment lines are numbered too, so the number in a message is the one an editor
    // shows.
    for (std::size_t number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Trimmed takes only blanks and tabs, so the carriage return of a CRLF line has to go here
        // or it would count as a character.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (Problem problem = FileLine(line, gathered); !problem.empty()) {
            return Malformed(subject + ", line " + std::to_string(number) + ": " + problem);
        }
    }
    // Has to be built before gathered is moved away. Lines "A" and "B" become "U+0041,U+0042",
    // which CodePointList reads back without the file.
    std::string listed;
    for (const char32_t c : gathered.characters) {
        if (!listed.empty()) {
            listed += ',';
        }
        listed += CodePointName(c);
    }
    return Finish(std::move(listed), std::move(gathered), std::nullopt, subject);
}

MapParse Parse(std::string_view text, const MapFileReader& readFile) {
    if (text.empty()) {
        return Refused(MapProblem::Empty, "the map is empty");
    }
    // Comes before all other forms so that the rest is literal whatever it looks like: "text:@a"
    // gives two glyphs and opens no file.
    if (StartsWithNoCase(text, TextPrefix)) {
        return PlainText(text, text.substr(TextPrefix.size()));
    }
    if (text.front() == '@') {
        return FileMap(text, readFile);
    }
    if (std::optional<MapParse> named = Named(text)) {
        return std::move(*named);
    }
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        const std::string_view prefix = text.substr(0, colon);
        const std::string_view list = text.substr(colon + 1);
        if (const std::optional<CodePage> page = CodePageNamed(prefix)) {
            return CodePageList(text, *page, list);
        }
        // Only reached when the prefix is no known page. A text with some other colon, such as
        // "a:b", falls through and stays text.
        if (LooksLikeCodePageList(prefix, list)) {
            return Malformed(Quoted(prefix) + " is not a code page of maps; they are " +
                             KnownCodePages());
        }
    }
    if (StartsWithCodePoint(text)) {
        return CodePointList(text);
    }
    return PlainText(text, text);
}

} // namespace

// The reader passed to Parse can return only a text or none, so the reason for a failure travels
// through the captured problem. It stays empty when no file was read or the reading worked.
MapParse ParseCharacterMap(std::string_view text) {
    std::string problem;
    const MapFileReader read = [&problem](const std::string& path) {
        MapFileText file = ReadMapFile(path);
        problem = std::move(file.problem);
        return std::move(file.text);
    };
    MapParse parse = Parse(text, read);
    // Replaces the general "cannot be read" of FileMap with the exact reason, such as "@a.txt is
    // not a regular file".
    if (!problem.empty()) {
        parse.error = std::string(text) + " " + problem;
    }
    return parse;
}

MapParse ParseCharacterMap(std::string_view text, const MapFileReader& readFile) {
    return Parse(text, readFile);
}

// The map is taken without a check, so DefaultMapText must always be a text that parses and fits a
// font.
CharacterMap DefaultMap() {
    return *ParseCharacterMap(DefaultMapText).map;
}

std::optional<char32_t> CharacterOfGlyph(const CharacterMap& map, int glyph) {
    // A negative glyph turns into a huge slot and fails the same bounds test as one past the end.
    const auto slot = static_cast<std::size_t>(glyph);
    if (slot >= map.characters.size() || map.characters[slot] == NoCharacter) {
        return std::nullopt;
    }
    return map.characters[slot];
}

// Pads to four digits and grows when needed, giving U+0041 and U+1F600; 16 bytes hold even the
// eight digits of NoCharacter.
std::string CodePointName(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

} // namespace zarnik::charmap
