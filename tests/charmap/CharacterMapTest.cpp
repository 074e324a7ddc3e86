/*
 * Checks that ParseCharacterMap turns a written map (a code page name, code page bytes, code
 * points, plain text or an @file) into the characters of a font's slots, or refuses it with a
 * message and a MapProblem. Two tables drive most of it: an accepted row is parsed, compared, and
 * parsed again from the text the map gives back, while a refused row is matched on part of its
 * message. The tests after them look inside single maps, read real files through the default
 * reader and take UTF-8 there and back.
 */
#include "CharacterMap.hpp"

#include "CaseName.hpp"
#include "FontBytes.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace zarnik::charmap {
namespace {

// The @chars.txt of a row; any other file cannot be read.
MapFileReader FileOf(const std::string& contents) {
    // The contents are captured by value, so the reader stays usable after the string given to
    // FileOf is gone. The path arrives without its @.
    return [contents](const std::string& path) -> std::optional<std::string> {
        if (path == "chars.txt") {
            return contents;
        }
        return std::nullopt;
    };
}

// count is the number of slots, repeats included, so baab has 4. It has to be at least 1, because
// the test takes the first and the last character.
struct AcceptedCase {
    const char* name;
    std::string text;
    std::size_t count;
    char32_t first;
    char32_t last;
    std::string file = {};
    friend void PrintTo(const AcceptedCase& row, std::ostream* out) { *out << row.name; }
};

class AcceptedMapTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedMapTest, GivesItsCharactersInSlotOrderAndATextThatGivesThemBack) {
    const AcceptedCase& row = GetParam();
    const MapParse parse = ParseCharacterMap(row.text, FileOf(row.file));
    ASSERT_TRUE(parse.map.has_value()) << parse.error;
    EXPECT_EQ(parse.error, "");
    EXPECT_EQ(parse.problem, MapProblem::None);
    const std::vector<char32_t>& characters = parse.map->characters;
    ASSERT_EQ(characters.size(), row.count);
    EXPECT_EQ(parse.count, row.count);
    EXPECT_EQ(characters.front(), row.first);
    EXPECT_EQ(characters.back(), row.last);
    // A map made from a code page carries bytes, one for each slot; for characters given in other
    // ways the list stays empty.
    if (parse.map->codePage) {
        EXPECT_EQ(parse.map->bytes.size(), row.count);
    } else {
        EXPECT_TRUE(parse.map->bytes.empty());
    }

    // The reader now holds an empty chars.txt, so a text that still pointed at the file could not
    // give the characters back. For the file rows the text has to spell them out.
    const MapParse again = ParseCharacterMap(parse.map->text, FileOf({}));
    ASSERT_TRUE(again.map.has_value()) << parse.map->text << ": " << again.error;
    EXPECT_EQ(again.map, parse.map);
}

// cp1251 alone takes 0x20 to 0xFF without 0x7F: 224 - 1 = 223 slots. The range 0x20-0xFE also
// gives 223, because it keeps 0x7F and stops one byte earlier. The list 0x20-0x7E,0xC0-0xFF gives
// 95 + 64 = 159. In the long file row the byte order mark, the remarks, the empty line, the blanks
// and the CR LF ends all drop out, which leaves three characters. A # as a character has to be
// written U+0023, as the last row does.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedMapTest,
    ::testing::Values(
        AcceptedCase{"NamedCp1251", "cp1251", 223, U' ', U'я'},
        AcceptedCase{"NamesAreCaseInsensitive", "CP1251", 223, U' ', U'я'},
        AcceptedCase{"NamedAscii", "ascii", 95, U' ', U'~'},
        AcceptedCase{"NamedDigits", "digits", 10, U'0', U'9'},
        AcceptedCase{"NamedKoi8R", "koi8-r", 223, U' ', U'Ъ'},
        AcceptedCase{"NamedCp437", "cp437", 223, U' ', U'\u00A0'},
        AcceptedCase{"CodePageRangeAsEver", "cp1251:0x20-0xFE", 223, U' ', U'ю'},
        AcceptedCase{"ControlBytesInARangeAsEver", "koi8-r:0x00-0x20", 33, U'\0', U' '},
        AcceptedCase{"CodePageList", "cp1251:0x20-0x7E,0xC0-0xFF", 159, U' ', U'я'},
        AcceptedCase{"CodePageBytesWithSpaces", "koi8-r: 0xC1, 0xE1", 2, U'а', U'А'},
        AcceptedCase{"CodePagePrefixCaseInsensitive", "ISO8859-5:0xB0-0xCF", 32, U'А', U'Я'},
        AcceptedCase{"Latin1UpperHalf", "iso8859-1:0xA0-0xFF", 96, U'\u00A0', U'ÿ'},
        AcceptedCase{"Cp437ControlBytesAreGraphics", "cp437:0x01-0x1F,0x7F", 32, U'☺', U'⌂'},
        AcceptedCase{"CodePointRange", "U+0041-U+0045", 5, U'A', U'E'},
        AcceptedCase{"CodePointList", "U+0020-U+007E, U+0410-U+044F", 159, U' ', U'я'},
        AcceptedCase{"SingleCodePoint", "U+0041", 1, U'A', U'A'},
        AcceptedCase{"LowerCaseRangeOfOne", "u+44f-u+44F", 1, U'я', U'я'},
        AcceptedCase{"BeyondTheBasicPlane", "U+1F600-U+1F601", 2, U'\U0001F600', U'\U0001F601'},
        AcceptedCase{"ExactlyAFontsRoom", "U+0020-U+00FE", 223, U' ', U'þ'},
        AcceptedCase{"Utf8OfOneToFourBytes", "A\xD0\xB6\xE2\x82\xAC\xF0\x9F\x98\x80", 4, U'A',
                     U'\U0001F600'},
        AcceptedCase{"TextKeepsRepeatsAndOrder", "baab", 4, U'b', U'b'},
        AcceptedCase{"TextThatLooksLikeAName", "text:cp1251", 6, U'c', U'1'},
        AcceptedCase{"TextThatLooksLikeACodePageList", "TEXT:koi8-r:0xC1", 11, U'k', U'1'},
        AcceptedCase{"PlusWithoutHexDigitIsText", "U+", 2, U'U', U'+'},
        AcceptedCase{"ColonAndSpaceIsText", "a: 0x41", 7, U'a', U'1'},
        AcceptedCase{"FileOfCharactersAndCodePoints", "@chars.txt", 3, U'А', U'B',
                     "\xEF\xBB\xBF# Cyrillic first\nU+0410\n  Б  # be\n\r\n\tu+0042\r\n"},
        AcceptedCase{"FileWithoutLastNewline", "@chars.txt", 2, U'#', U'я', "U+0023\nя"}),
    zarnik::testing::CaseName{});

// errorNames is a part of the message. problem comes before file, so a row with file contents has
// to write its problem out even when it is Malformed.
struct RefusedCase {
    const char* name;
    std::string text;
    const char* errorNames;
    MapProblem problem = MapProblem::Malformed;
    std::string file = {};
    friend void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }
};

class RefusedMapTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedMapTest, NamesThePartThatIsWrong) {
    const RefusedCase& row = GetParam();
    // A row without contents uses the default reader and so the real disk, which MissingFile and
    // FolderAsFile depend on. An empty chars.txt cannot be written as a row for the same reason.
    const MapParse parse = row.file.empty() ? ParseCharacterMap(row.text)
                                            : ParseCharacterMap(row.text, FileOf(row.file));
    EXPECT_FALSE(parse.map.has_value());
    EXPECT_NE(parse.error.find(row.errorNames), std::string::npos) << parse.error;
    EXPECT_EQ(parse.problem, row.problem);
}

// Gives count lines with the same character. Repeats each take a slot, so Lines(224) is one over
// the 223 a font holds.
std::string Lines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += "U+0041\n";
    }
    return lines;
}

// U+0020-U+0100 is 0x100 - 0x20 + 1 = 225 characters. U+D000-U+E000 has valid ends and is refused
// for the surrogates between them. Of the bad UTF-8, C0 AF spells / (0x2F) in two bytes where one
// is enough, ED A0 80 decodes to U+D800, and F4 90 80 80 to U+110000, one past the last code
// point. Line numbers in file errors count from 1 and include empty lines.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedMapTest,
    ::testing::Values(
        RefusedCase{"Empty", "", "the map is empty", MapProblem::Empty},
        RefusedCase{"EmptyText", "text:", "the map gives no character", MapProblem::Empty},
        RefusedCase{"MoreThanAFontHolds", "U+0020-U+0100",
                    "the map gives 225 characters; a font holds at most 223",
                    MapProblem::TooManyCharacters},
        RefusedCase{"RangeBackwards", "U+007E-U+0020", "the range U+007E-U+0020 runs backwards"},
        RefusedCase{"SecondRangeBackwards", "U+0020-U+007E,U+044F-U+0410",
                    "the range U+044F-U+0410 runs backwards"},
        RefusedCase{"RangeWithoutSecondEnd", "U+0020-",
                    "'U+0020-' is not a code point or a range of them such as U+0020-U+007E"},
        RefusedCase{"EmptyItemOfAList", "U+0041,,U+0042", "'' is not a code point"},
        RefusedCase{"RangeWithDots", "U+0020..U+007E", "'U+0020..U+007E' is not a code point"},
        RefusedCase{"RangeBeyondUnicode", "U+10FFFF-U+110000",
                    "the range U+10FFFF-U+110000 goes beyond U+10FFFF"},
        RefusedCase{"RangeOverSurrogates", "U+D000-U+E000",
                    "the range U+D000-U+E000 includes U+D800 to U+DFFF"},
        RefusedCase{"Surrogate", "U+0041,U+DC00", "U+DC00 is one of U+D800 to U+DFFF"},
        RefusedCase{"CodePageBackwards", "cp1251:0xFE-0x20",
                    "cp1251: the range 0xFE-0x20 runs backwards"},
        RefusedCase{"CodePageByteWithoutCharacter", "cp1251:0x41,0x98",
                    "cp1251 has no character at 0x98"},
        RefusedCase{"CodePageControlByte", "koi8-r:0x41,0x00", "koi8-r has no character at 0x00"},
        RefusedCase{"CodePageDelete", "cp1251:0x7F", "cp1251 has no character at 0x7F"},
        RefusedCase{"Latin1ControlBytes", "iso8859-1:0x80-0xFF",
                    "iso8859-1 has no character at 0x80"},
        RefusedCase{"CodePageByteTooLarge", "cp1251:0x20-0x100",
                    "cp1251: '0x20-0x100' is not a byte or a range of bytes"},
        RefusedCase{"CodePageWithoutBytes", "cp1251:", "'cp1251:' names no bytes"},
        RefusedCase{"UnknownCodePage", "cp1252:0x80-0x9F", "'cp1252' is not a code page"},
        RefusedCase{"LoneContinuationByte", "a\x80", "not valid UTF-8"},
        RefusedCase{"SequenceCutShort", "\xD0", "not valid UTF-8"},
        RefusedCase{"OverlongSlash", "\xC0\xAF", "not valid UTF-8"},
        RefusedCase{"EncodedSurrogate", "\xED\xA0\x80", "not valid UTF-8"},
        RefusedCase{"BeyondTheLastCodePoint", "\xF4\x90\x80\x80", "not valid UTF-8"},
        RefusedCase{"ByteThatNeverStartsASequence", "\xFF", "not valid UTF-8"},
        RefusedCase{"TextPrefixThenBadUtf8", "text:\xD0", "not valid UTF-8"},
        RefusedCase{"AtWithoutFile", "@", "'@' names no file"},
        RefusedCase{"MissingFile", "@/nonexistent-folder/chars.txt",
                    "@/nonexistent-folder/chars.txt cannot be read: No such file or directory"},
        RefusedCase{"FolderAsFile", "@/", "@/ is not a regular file"},
        RefusedCase{"FileLineOfTwoCharacters", "@chars.txt",
                    "@chars.txt, line 2: 'ab' is not one character or U+XXXX",
                    MapProblem::Malformed, "A\nab\n"},
        RefusedCase{"FileSurrogate", "@chars.txt",
                    "@chars.txt, line 1: U+D800 is one of U+D800 to U+DFFF", MapProblem::Malformed,
                    "U+D800 # no\n"},
        RefusedCase{"FileBadUtf8", "@chars.txt", "@chars.txt, line 3: not valid UTF-8",
                    MapProblem::Malformed, "a\n\nb\xFF\n"},
        RefusedCase{"FileOfCommentsOnly", "@chars.txt", "@chars.txt gives no character",
                    MapProblem::Empty, "# nothing yet\n\n"},
        RefusedCase{"FileOfTooManyLines", "@chars.txt",
                    "@chars.txt gives 224 characters; a font holds at most 223",
                    MapProblem::TooManyCharacters, Lines(224)}),
    zarnik::testing::CaseName{});

TEST(CharacterMapTest, Cp1251IsEveryPrintableByteWithABlankSlotFor0x98) {
    const MapParse parse = ParseCharacterMap("cp1251");
    ASSERT_TRUE(parse.map.has_value());
    const CharacterMap& map = *parse.map;
    EXPECT_EQ(map.codePage, CodePage::Cp1251);
    ASSERT_EQ(map.bytes.size(), 223U);
    std::size_t slot = 0;
    // Walks bytes and slots side by side. 0x7F takes no slot, so the loop uses 223 of them,
    // exactly the size asserted above.
    for (unsigned byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte != 0x7F) {
            EXPECT_EQ(map.bytes[slot++], byte);
        }
    }
    // The missing 0x7F moves later bytes down by one, so their slot is byte - 0x20 - 1: 0x98 is
    // slot 119 counted from 0, and 0xC0 is slot 159.
    const std::size_t blank = 0x98 - 0x21;
    EXPECT_EQ(map.bytes[blank], 0x98);
    EXPECT_EQ(map.characters[blank], NoCharacter);
    // One blank and no more. Unlike the range form in the next test, the bare name leaves no note
    // about it.
    EXPECT_EQ(std::count(map.characters.begin(), map.characters.end(), NoCharacter), 1);
    EXPECT_EQ(map.characters[0xC0 - 0x21], U'А');
    EXPECT_TRUE(parse.notes.empty());

    const CharacterMap fallback = DefaultMap();
    EXPECT_EQ(fallback.text, "cp1251");
    EXPECT_EQ(fallback.characters, map.characters);
}

// The range is taken as written, so 0x7F has a slot too and the slot is simply byte - 0x20. 0x98
// lands on slot 120 from 0, which the note calls glyph 121 because it counts from 1. The slot
// holds U+FFFD here, where the bare name gives NoCharacter, and the parse still succeeds.
TEST(CharacterMapTest, CodePageRangeOfAFontKeeps0x98AsTheReplacementCharacter) {
    const MapParse parse = ParseCharacterMap("cp1251:0x20-0xFE");
    ASSERT_TRUE(parse.map.has_value());
    const CharacterMap& map = *parse.map;
    ASSERT_EQ(map.characters.size(), 223U);
    EXPECT_EQ(map.characters[0x98 - 0x20], U'\uFFFD');
    EXPECT_EQ(map.bytes[0x98 - 0x20], 0x98);
    EXPECT_EQ(map.characters[0x7F - 0x20], U'\u007F');
    EXPECT_EQ(map.characters[0xA8 - 0x20], U'Ё');
    EXPECT_EQ(parse.notes, std::vector<std::string>{
                               "cp1251 has no character at 0x98: glyph 121 holds U+FFFD instead"});
}

TEST(CharacterMapTest, FileIsReadOnlyWhenRegularAndSmall) {
    // Within zarnik the plain name testing is zarnik::testing, so GoogleTest has to be written
    // ::testing.
    testing::ScratchFolder folder;
    const std::filesystem::path chars = folder / "chars.txt";
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // parsed.
    std::ofstream(chars) << "# the first letters\nА\nU+0411\n";
    const MapParse parse = ParseCharacterMap("@" + chars.string());
    ASSERT_TRUE(parse.map.has_value()) << parse.error;
    EXPECT_EQ(parse.map->characters, (std::vector<char32_t>{U'А', U'Б'}));
    EXPECT_EQ(parse.map->text, "U+0410,U+0411");

    const std::filesystem::path large = folder / "large.txt";
    // LargestMapFile hashes and three more bytes put the file over the limit. Its lines are a
    // remark and a valid A, so size is the one reason to refuse it.
    std::ofstream(large) << std::string(LargestMapFile, '#') << "\nA\n";
    EXPECT_EQ(ParseCharacterMap("@" + large.string()).error,
              "@" + large.string() + " is larger than 64 KiB");

    const std::filesystem::path fifo = folder / "fifo.txt";
    // An ordinary open of a FIFO for reading waits for a writer, and none comes here. A reader
    // that opened it that way before looking at its type would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ParseCharacterMap("@" + fifo.string()).error,
              "@" + fifo.string() + " is not a regular file");
}

TEST(CharacterMapTest, Utf8EncodesWhatItDecodes) {
    const std::string text = "A\xD0\xB6\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::optional<std::u32string> decoded = DecodeUtf8(text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, U"A\u0436\u20AC\U0001F600");
    EXPECT_EQ(EncodeUtf8(*decoded), text);
    EXPECT_EQ(CodePointName(U'A'), "U+0041");
    EXPECT_EQ(CodePointName(U'\U0001F600'), "U+1F600");
}

} // namespace
} // namespace zarnik::charmap
