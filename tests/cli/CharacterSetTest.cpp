/*
 * Checks how ParseCharacterSet reads plain UTF-8, a range of code points or a range of cp1251
 * bytes into the characters of a font's slots. Success and refusal are told apart by the error
 * text: an accepted row has none, and a refused row has one and no characters. Notes are a third
 * outcome, for input that is accepted with a substitute in a slot. The last test compares
 * Cp1251ToUnicode, byte by byte, with a data file and with ASCII.
 */
#include "CharacterSet.hpp"
#include "Cp1251.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zarnik::cli {
namespace {

struct ParsedCase {
    const char* name;
    std::string text;
    std::u32string characters;
    friend void PrintTo(const ParsedCase& row, std::ostream* out) { *out << row.name; }
};

class ParsedCharactersTest : public ::testing::TestWithParam<ParsedCase> {};

TEST_P(ParsedCharactersTest, GivesTheCharactersInSlotOrder) {
    const CharacterSet set = ParseCharacterSet(GetParam().text);
    EXPECT_EQ(set.error, "");
    EXPECT_EQ(set.characters, GetParam().characters);
    EXPECT_TRUE(set.notes.empty());
}

// Repeats stay and order is kept, because a position in the text is a slot in the font. U+ without
// a hex digit after it falls back to plain text. An empty text is no error here and gives an empty
// set. The cp1251 letters from 0xC0 on run in step with Unicode: 0xC0 to 0xC2 are U+0410 to
// U+0412, and 0xFF is U+044F.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParsedCharactersTest,
    ::testing::Values(ParsedCase{"Utf8OfOneToFourBytes", "A\xD0\xB6\xE2\x82\xAC\xF0\x9F\x98\x80",
                                 U"A\u0436\u20AC\U0001F600"},
                      ParsedCase{"Utf8KeepsRepeatsAndOrder", "baab", U"baab"},
                      ParsedCase{"EmptyText", "", U""},
                      ParsedCase{"PlusWithoutHexDigitIsText", "U+", U"U+"},
                      ParsedCase{"CodePointRange", "U+0041-U+0045", U"ABCDE"},
                      ParsedCase{"LowerCaseRangeOfOne", "u+44f-u+44F", U"\u044F"},
                      ParsedCase{"RangeBeyondTheBasicPlane", "U+1F600-U+1F601",
                                 U"\U0001F600\U0001F601"},
                      ParsedCase{"CodePageAsciiPart", "cp1251:0x41-0x43", U"ABC"},
                      ParsedCase{"CodePageLetters", "cp1251:0xC0-0xC2", U"\u0410\u0411\u0412"},
                      ParsedCase{"CodePageLastByte", "cp1251:0xFF-0xFF", U"\u044F"}),
    zarnik::testing::CaseName{});

struct RefusedCase {
    const char* name;
    std::string text;
    const char* errorMentions;
    friend void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }
};

class RefusedCharactersTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCharactersTest, SaysWhatIsWrong) {
    const CharacterSet set = ParseCharacterSet(GetParam().text);
    EXPECT_NE(set.error.find(GetParam().errorMentions), std::string::npos) << set.error;
    EXPECT_TRUE(set.characters.empty());
}

// C0 AF and E0 80 AF both spell / (0x2F) in more bytes than it needs, which UTF-8 forbids.
// U+D000-U+E000 is refused for what lies between its valid ends. One byte alone is not enough for
// a code page in this parser: cp1251:0x20 has to be a range.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedCharactersTest,
    ::testing::Values(
        RefusedCase{"LoneContinuationByte", "a\x80", "not valid UTF-8"},
        RefusedCase{"SequenceCutShort", "\xD0", "not valid UTF-8"},
        RefusedCase{"OverlongSlash", "\xC0\xAF", "not valid UTF-8"},
        RefusedCase{"OverlongThreeBytes", "\xE0\x80\xAF", "not valid UTF-8"},
        RefusedCase{"EncodedSurrogate", "\xED\xA0\x80", "not valid UTF-8"},
        RefusedCase{"BeyondTheLastCodePoint", "\xF4\x90\x80\x80", "not valid UTF-8"},
        RefusedCase{"ByteThatNeverStartsASequence", "\xFF", "not valid UTF-8"},
        RefusedCase{"RangeWithoutSecondEnd", "U+0020-", "such as U+0020-U+007E"},
        RefusedCase{"RangeWithDots", "U+0020..U+007E", "such as U+0020-U+007E"},
        RefusedCase{"RangeBackwards", "U+007E-U+0020", "runs backwards"},
        RefusedCase{"RangeBeyondUnicode", "U+10FFFF-U+110000", "beyond U+10FFFF"},
        RefusedCase{"RangeOverSurrogates", "U+D000-U+E000", "U+D800 to U+DFFF"},
        RefusedCase{"CodePageWithoutRange", "cp1251:0x20", "such as cp1251:0x20-0xFE"},
        RefusedCase{"CodePageByteTooLarge", "cp1251:0x20-0x100", "such as cp1251:0x20-0xFE"},
        RefusedCase{"CodePageBackwards", "cp1251:0xFE-0x20", "runs backwards"}),
    zarnik::testing::CaseName{});

TEST(CharacterSetTest, CodePageRangeOfAFontKeepsASlotForTheByteWithoutCharacter) {
    const CharacterSet set = ParseCharacterSet("cp1251:0x20-0xFE");
    ASSERT_EQ(set.error, "");
    ASSERT_EQ(set.characters.size(), 223U);
    EXPECT_EQ(set.characters.front(), U' ');
    // The range has 0xFE - 0x20 + 1 = 223 bytes and none is skipped, so the slot is byte - 0x20.
    // 0x98 keeps its place at slot 120, glyph 121 when counted from 1; dropping it would move each
    // later letter down by one.
    EXPECT_EQ(set.characters[0x98 - 0x20], NoCharacterMark);
    EXPECT_EQ(set.characters[0xA8 - 0x20], U'\u0401');
    EXPECT_EQ(set.characters.back(), U'\u044E');
    EXPECT_EQ(set.notes, std::vector<std::string>{
                             "cp1251 has no character at 0x98: glyph 121 holds U+FFFD instead"});
}

TEST(CharacterSetTest, CodePageTableAgreesWithAnIndependentReference) {
    std::ifstream reference(ZARNIK_CLI_TEST_DATA "/cp1251-upper-half.txt");
    ASSERT_TRUE(reference) << "missing reference table";
    int checked = 0;
    for (std::string line; std::getline(reference, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string byte;
        std::string codePoint;
        fields >> byte >> codePoint;
        // stoul in base 16 takes the number with or without a leading 0x.
        const auto value = static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16));
        const std::optional<char32_t> expected =
            codePoint == "-" ? std::nullopt
                             : std::optional<char32_t>(std::stoul(codePoint, nullptr, 16));
        EXPECT_EQ(Cp1251ToUnicode(value), expected) << "byte " << byte;
        ++checked;
    }
    EXPECT_EQ(checked, 128);
    // The data file covers the upper half alone. Below it each byte has to be its own code point,
    // control codes included.
    for (int byte = 0; byte < 0x80; ++byte) {
        EXPECT_EQ(Cp1251ToUnicode(static_cast<std::uint8_t>(byte)), static_cast<char32_t>(byte));
    }
}

} // namespace
} // namespace zarnik::cli
