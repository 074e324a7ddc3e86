#include "CharacterMap.hpp"
#include "CliRun.hpp"
#include "EditorCapture.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace zarnik::testing {
namespace {

const QString Family = QStringLiteral("DejaVu Sans");

struct NewFontCase {
    const char* name;
    std::int32_t height;
    std::vector<std::string> options;
    FontStyle style;
    // The size the font must be drawn at: the largest whole point size with the line height, else
    // the largest half point size.
    int pixelSize;
    const char* sizeReport;
    std::optional<std::int32_t> width;
    friend void PrintTo(const NewFontCase& row, std::ostream* out) { *out << row.name; }
};

class NewCommandTest : public ::testing::TestWithParam<NewFontCase> {};

// Latin, Cyrillic, a sign, and a character the family lacks.
const std::string Characters = "A\xD0\x96\xE2\x82\xAC\xE4\xB8\x80";
const std::u32string CharacterCodes = U"A\u0416\u20AC\u4E00";

TEST_P(NewCommandTest, DrawsEveryCharacterAsTheEditorsCaptureDoes) {
    ScratchFolder folder;
    std::vector<std::string> arguments{"new",
                                       "--font",
                                       Family.toStdString(),
                                       "--height",
                                       std::to_string(GetParam().height),
                                       "--chars",
                                       Characters,
                                       "-o",
                                       "@new.fnt"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const CliRun run = RunCli(folder, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(GetParam().sizeReport), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no glyph for U+4E00 (glyph 4)"), std::string::npos) << run.err;

    const QFont font = EditorFont(Family, GetParam().pixelSize, GetParam().style);
    const FontDocument document = LoadedFont(folder / "new.fnt");
    ASSERT_EQ(document.GlyphCount(), 4);
    std::int32_t widest = 0;
    for (int i = 0; i < 4; ++i) {
        const CapturedGlyph expected =
            EditorCapture(font, QString::fromUcs4(&CharacterCodes[i], 1));
        ASSERT_EQ(expected.height, GetParam().height);
        EXPECT_EQ(document.Glyph(i), expected.glyph) << "glyph " << i + 1;
        widest = std::max(widest, expected.glyph.WidthPixels);
    }
    EXPECT_EQ(document.Header(),
              (FontHeader{GetParam().height, GetParam().width.value_or(widest), 0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NewCommandTest,
    ::testing::Values(
        NewFontCase{"WholePointSize", 19, {}, {}, 16, "at 12 pt (16 pixels)", std::nullopt},
        NewFontCase{"HalfPointSizeWhenNoWholeOneFits",
                    16,
                    {},
                    {},
                    14,
                    "at 10.5 pt (14 pixels)",
                    std::nullopt},
        // 16.5 points, 22 pixels, has the same line height.
        NewFontCase{"WholePointSizeBeforeALargerHalfOne",
                    25,
                    {},
                    {},
                    21,
                    "at 16 pt (21 pixels)",
                    std::nullopt},
        // 5 points, 7 pixels, has the same line height.
        NewFontCase{"LargerOfTwoWholePointSizes", 9, {}, {}, 8, "at 6 pt (8 pixels)", std::nullopt},
        NewFontCase{"BoldItalicWithWidthGiven",
                    19,
                    {"--bold", "--italic", "--width", "40"},
                    {true, true, false, false},
                    16,
                    "at 12 pt (16 pixels)",
                    40}),
    CaseName{});

// The two ways of asking for the whole of code page 1251: by name, with "я" and a blank glyph
// for 0x98, and as the range of bytes it has always been, 0x98 drawn as U+FFFD.
struct WholeCodePageCase {
    const char* name;
    const char* chars;
    const char* note;
    char32_t last;
    friend void PrintTo(const WholeCodePageCase& row, std::ostream* out) { *out << row.name; }
};

class NewCodePageTest : public ::testing::TestWithParam<WholeCodePageCase> {};

TEST_P(NewCodePageTest, GivesAGlyphForEveryByteInItsPlace) {
    const WholeCodePageCase& row = GetParam();
    ScratchFolder folder;
    const CliRun run = RunCli(folder, {"new", "--font", Family.toStdString(), "--height", "19",
                                       "--chars", row.chars, "-o", "@cp1251.fnt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    if (row.note != nullptr) {
        EXPECT_NE(run.err.find(row.note), std::string::npos) << run.err;
    } else {
        EXPECT_EQ(run.err.find("0x98"), std::string::npos) << run.err;
    }
    EXPECT_EQ(run.err.find("Drawing glyphs"), std::string::npos) << "no bar without a terminal";

    const std::vector<char32_t> characters =
        charmap::ParseCharacterMap(row.chars).map.value().characters;
    ASSERT_EQ(characters.back(), row.last);
    const FontDocument document = LoadedFont(folder / "cp1251.fnt");
    ASSERT_EQ(document.GlyphCount(), 223);
    const QFont font = EditorFont(Family, 16);
    for (int i = 0; i < 223; ++i) {
        const char32_t c = characters[static_cast<std::size_t>(i)];
        if (c == charmap::NoCharacter) {
            EXPECT_EQ(document.Glyph(i), GlyphRecord{}) << "glyph " << i + 1;
            continue;
        }
        const QString text = QString::fromUcs4(&c, 1);
        EXPECT_EQ(document.Glyph(i), EditorCapture(font, text).glyph) << "glyph " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cp1251, NewCodePageTest,
    ::testing::Values(WholeCodePageCase{"ByName", "cp1251", nullptr, U'\u044F'},
                      WholeCodePageCase{"AsTheRangeOfBytes", "cp1251:0x20-0xFE",
                                        "0x98: glyph 121 holds U+FFFD", U'\u044E'}),
    CaseName{});

TEST(NewProgressTest, BarIsDrawnOnATerminal) {
    ScratchFolder folder;
    const CliRun run =
        RunCliOnTerminal(folder, {"new", "--font", Family.toStdString(), "--height", "19",
                                  "--chars", "0123456789", "-o", "@digits.fnt"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("Drawing glyphs ["), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("] 10/10"), std::string::npos) << run.out;
}

} // namespace
} // namespace zarnik::testing
