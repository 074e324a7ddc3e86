/*
 * Checks how files of other formats are told from Zarnik fonts, in two stages. The table gives
 * bytes straight to RecogniseForeignFormat, which looks at nothing else. The later tests write a
 * file, load it with FontDocument and pass the load's outcome to RecogniseAfterReading, where a
 * font that loaded must stay Unknown even if its bytes match another format.
 */
#include "ForeignFormat.hpp"
#include "CaseName.hpp"
#include "FontBytes.hpp"
#include "FontDocument.hpp"
#include "OutcomePrinting.hpp"
#include "StructureLog.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace zarnik::testing {
namespace {

// A string_view made from a plain literal ends at its first zero byte, so literals with zeros
// inside are passed with an explicit length.
Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

struct FormatCase {
    const char* name;
    Bytes firstBytes;
    ForeignFormat format;
    friend void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }
};

class ForeignFormatTest : public ::testing::TestWithParam<FormatCase> {};

// The magic numbers each format's own documentation gives for its first bytes.
TEST_P(ForeignFormatTest, IsRecognisedByItsFirstBytes) {
    EXPECT_EQ(RecogniseForeignFormat(GetParam().firstBytes), GetParam().format);
}

// Some literals are split after a hex escape because the escape swallows every hex digit that
// follows: "\x01" and "fcp" written together would not begin with the byte 1. The last rows show
// that a signature must be complete and in the right case.
INSTANTIATE_TEST_SUITE_P(
    Formats, ForeignFormatTest,
    ::testing::Values(
        FormatCase{"Png", BytesOf(std::string_view("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)),
                   ForeignFormat::Png},
        FormatCase{"Bdf", BytesOf("STARTFONT 2.1\n"), ForeignFormat::Bdf},
        FormatCase{"Pcf",
                   BytesOf(std::string_view("\x01"
                                            "fcp\x0d\0\0\0",
                                            8)),
                   ForeignFormat::Pcf},
        FormatCase{"Psf1", Bytes{0x36, 0x04, 0x02, 0x10}, ForeignFormat::Psf1},
        FormatCase{"Psf2", Bytes{0x72, 0xb5, 0x4a, 0x86, 0, 0, 0, 0}, ForeignFormat::Psf2},
        FormatCase{"Gzip", Bytes{0x1f, 0x8b, 0x08, 0x00}, ForeignFormat::Gzip},
        FormatCase{"Elf",
                   BytesOf("\x7f"
                           "ELF\x02\x01\x01"),
                   ForeignFormat::Program},
        FormatCase{"ZarnikFont", TwoGlyphFont(), ForeignFormat::Unknown},
        FormatCase{"Empty", {}, ForeignFormat::Unknown},
        FormatCase{"PngCutShort", BytesOf("\x89PNG"), ForeignFormat::Unknown},
        FormatCase{"BdfInLowerCase", BytesOf("startfont 2.1\n"), ForeignFormat::Unknown}),
    CaseName{});

// Only a reading that found no glyph is judged by its first bytes: a Zarnik font of Height 1078
// begins with the two bytes of a PSF1 font, and opens all the same.
TEST(ForeignFormatTest, AFontThatReadsIsNeverTakenForAnother) {
    ScratchFolder folder;
    // The height 0x0436 is stored low byte first, so the file begins 36 04. The single glyph is
    // one pixel wide with one byte a row, hence 1078 pixel bytes.
    const Bytes bytes =
        FontBytes({0x0436, 1, 0, 0, 0}).Glyph({1, 1, 0, 0, Bytes(0x0436, 0xf0)}).bytes();
    // Confirms the premise: judged by its bytes alone, this font does pass for PSF1. Without that
    // the checks below would prove nothing.
    ASSERT_EQ(RecogniseForeignFormat(bytes), ForeignFormat::Psf1);
    WriteFileBytes(folder / "tall.fnt", bytes);
    FontDocument document;
    MemoryStructureLog log;
    const FileOutcome outcome = document.LoadFont(folder / "tall.fnt", log);
    EXPECT_TRUE(outcome.Done());
    EXPECT_EQ(RecogniseAfterReading(folder / "tall.fnt", outcome), ForeignFormat::Unknown);
    EXPECT_FALSE(NoZarnikGlyphFound(outcome));
}

TEST(ForeignFormatTest, AFileWithoutAGlyphIsJudgedByItsFirstBytes) {
    ScratchFolder folder;
    // The signature, the length, the type, 13 bytes of data and the checksum make 8 + 4 + 4 + 13 +
    // 4 = 33 bytes.
    WriteFileBytes(folder / "image.fnt",
                   BytesOf(std::string_view("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10"
                                            "\x08\x06\0\0\0\x1f\xf3\xff\x61",
                                            33)));
    FontDocument document;
    MemoryStructureLog log;
    const FileOutcome outcome = document.LoadFont(folder / "image.fnt", log);
    // Read as a font cut short inside its first glyph: no glyph at all.
    EXPECT_EQ(outcome, FileOutcome::Damage(FileOutcomeCode::EndsInsideGlyph, 1, 0));
    EXPECT_EQ(RecogniseAfterReading(folder / "image.fnt", outcome), ForeignFormat::Png);
}

} // namespace
} // namespace zarnik::testing
