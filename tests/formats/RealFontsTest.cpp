// Fonts nobody here made, each glyph of the map compared with what an independent reader makes
// of the same file: pcf2bdf for PCF (its BDF text parsed here, apart from our reader), the
// console tools' psfgettable for a PSF's Unicode table with the bitmaps read by hand.
#include "CaseName.hpp"
#include "FontBytes.hpp"
#include "ImportTestSupport.hpp"

#include <zlib.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace zarnik::testing {
namespace {

// A glyph as the independent reader gives it. xOffset runs from the pen to the left edge of the
// box and yOffset from the baseline up to its bottom edge, so a negative yOffset means the box
// reaches below the baseline.
struct ReferenceGlyph {
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int advance = 0;
    // '#' ink, '.' none, rows top first.
    std::vector<std::string> rows;
};

// Both readers below fill byCharacter with emplace, so when two glyphs claim one character the
// first one stays. An empty codePage means that the glyph codes are taken as Unicode.
struct ReferenceFont {
    int ascent = 0;
    int descent = 0;
    std::optional<charmap::CodePage> codePage;
    std::map<char32_t, ReferenceGlyph> byCharacter;
};

// The command goes through the shell, which is why callers put paths in single quotes. A failed
// start or a non-zero exit marks the test as failed without stopping it, and the caller still gets
// what was read so far.
std::string OutputOf(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    if (pipe == nullptr) {
        return output;
    }
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        // The length is passed because fread does not end the buffer with a zero.
        output.append(buffer, got);
    }
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return output;
}

// Takes off the quotes BDF puts around string properties: a value of 8 characters with its quotes
// gives the 6 between them. A value that does not start with a quote comes back unchanged.
std::string Unquoted(std::string value) {
    if (value.size() >= 2 && value.front() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// The BDF text pcf2bdf writes: one bit a pixel, glyphs keyed by the character their code is.
ReferenceFont FromPcf2bdf(const std::string& bdf) {
    ReferenceFont font;
    std::istringstream lines(bdf);
    std::string line;
    std::string registry;
    std::string encoding;
    ReferenceGlyph glyph;
    long code = -1;
    // Glyphs wait here under their raw codes, because turning a code into a character needs both
    // charset properties; doing it after the loop makes the order of the lines irrelevant.
    std::vector<std::pair<long, ReferenceGlyph>> glyphs;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string keyword;
        fields >> keyword;
        if (keyword == "FONT_ASCENT") {
            fields >> font.ascent;
        } else if (keyword == "FONT_DESCENT") {
            fields >> font.descent;
        } else if (keyword == "CHARSET_REGISTRY") {
            fields >> registry;
        } else if (keyword == "CHARSET_ENCODING") {
            fields >> encoding;
        } else if (keyword == "ENCODING") {
            fields >> code;
        } else if (keyword == "DWIDTH") {
            fields >> glyph.advance;
        } else if (keyword == "BBX") {
            // The BITMAP branch counts rows and columns by these numbers, so BBX has to come
            // before it in each glyph.
            fields >> glyph.width >> glyph.height >> glyph.xOffset >> glyph.yOffset;
        } else if (keyword == "BITMAP") {
            // The height is tested before getline, so no line is taken after the last row and
            // ENDCHAR is left to the outer loop.
            for (int y = 0; y < glyph.height && std::getline(lines, line); ++y) {
                std::string row;
                for (int x = 0; x < glyph.width; ++x) {
                    // One hex digit holds four pixels, leftmost in its highest bit. For x = 5 the
                    // digit is number 1 and the shift is 3 - 1 = 2, so in a row "3E" the digit E
                    // (1110) gives ink.
                    const int digit =
                        std::stoi(line.substr(static_cast<std::size_t>(x / 4), 1), nullptr, 16);
                    row += (digit >> (3 - x % 4) & 1) != 0 ? '#' : '.';
                }
                glyph.rows.push_back(row);
            }
            glyphs.emplace_back(code, glyph);
            // Without this reset the next glyph's rows would be appended to these.
            glyph = {};
        }
    }
    font.codePage = charmap::CodePageOfCharset(Unquoted(registry), Unquoted(encoding));
    for (const auto& [glyphCode, reference] : glyphs) {
        // BDF gives the code -1 to a glyph outside the encoding; it has no character to be
        // compared under.
        if (glyphCode < 0) {
            continue;
        }
        std::optional<char32_t> character = static_cast<char32_t>(glyphCode);
        if (font.codePage) {
            // A code page here maps single bytes, so a code of 256 or more has no character, and
            // the cast to a byte must not be reached for it.
            character = glyphCode < 256 ? charmap::CodePageToUnicode(
                                              *font.codePage, static_cast<std::uint8_t>(glyphCode))
                                        : std::nullopt;
        }
        if (character) {
            font.byCharacter.emplace(*character, reference);
        }
    }
    return font;
}

// gzread returns 0 at the end and a negative number on an error, and both end the loop. A file
// that does not open fails the test and gives empty bytes.
Bytes Gunzipped(const std::filesystem::path& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    Bytes bytes;
    EXPECT_NE(file, nullptr) << path;
    std::uint8_t buffer[65536];
    int got = 0;
    while (file != nullptr && (got = gzread(file, buffer, sizeof buffer)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    if (file != nullptr) {
        gzclose(file);
    }
    return bytes;
}

// The top byte is cast before its shift because a promoted int would be shifted into its sign bit
// for values from 0x80. The caller must make sure that four bytes exist at this position, since
// the index is not checked.
std::uint32_t Little32(const Bytes& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// A PSF: the table from psfgettable ("0x1b0\tU+044f U+..."), the bitmaps by the header (PSF1:
// 8 pixels wide, its fourth byte the height; PSF2: eight numbers); the cell's bottom is the
// baseline.
ReferenceFont FromPsf(const std::filesystem::path& compressed, const ScratchFolder& folder) {
    const Bytes bytes = Gunzipped(compressed);
    const std::filesystem::path plain = folder / "font.psf";
    // The tool and the code below work on the same unpacked bytes: the tool from this file, the
    // bitmap loop from memory.
    WriteFileBytes(plain, bytes);
    const std::filesystem::path table = folder / "table.txt";
    // The table goes into a file, so the returned output is dropped; the call still checks the
    // exit status.
    OutputOf(std::string(ZARNIK_PSFGETTABLE) + " '" + plain.string() + "' '" + table.string() +
             "'");
    ReferenceFont font;
    // at() throws on empty bytes, so a font that could not be unpacked ends the test here rather
    // than reading past the end.
    const bool psf1 = bytes.at(0) == 0x36 && bytes.at(1) == 0x04;
    EXPECT_TRUE(psf1 || Little32(bytes, 0) == 0x864AB572u);
    const std::uint32_t headerSize = psf1 ? 4 : Little32(bytes, 8);
    // A PSF1 row is exactly one byte, so its glyph takes as many bytes as it has rows.
    const std::uint32_t glyphBytes = psf1 ? bytes[3] : Little32(bytes, 20);
    const int height = psf1 ? bytes[3] : static_cast<int>(Little32(bytes, 24));
    const int width = psf1 ? 8 : static_cast<int>(Little32(bytes, 28));
    // descent stays 0: with the baseline at the bottom of the cell, ascent + descent is still the
    // full height the test expects.
    font.ascent = height;
    std::ifstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string index;
        std::string character;
        fields >> index;
        // In base 16 stoul accepts the 0x prefix, so "0x1b0" gives glyph 432.
        const std::size_t glyph = std::stoul(index, nullptr, 16);
        ReferenceGlyph reference{width, height, 0, 0, width, {}};
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                // Rows are padded to whole bytes. At a width of 10 a row takes (10 + 7) / 8 = 2
                // bytes, so the pixel x = 9, y = 3 is in byte 3 * 2 + 1 = 7 of the glyph, at shift
                // 7 - 1 = 6.
                const std::uint8_t byte =
                    bytes[headerSize + glyph * glyphBytes +
                          static_cast<std::size_t>(y * ((width + 7) / 8) + x / 8)];
                row += (byte >> (7 - x % 8) & 1) != 0 ? '#' : '.';
            }
            reference.rows.push_back(row);
        }
        // One glyph may serve several characters, and each of them gets its own copy of the same
        // bitmap. Fields that are not code points are passed over.
        while (fields >> character) {
            if (character.starts_with("U+")) {
                font.byCharacter.emplace(
                    static_cast<char32_t>(std::stoul(character.substr(2), nullptr, 16)), reference);
            }
        }
    }
    return font;
}

enum class Reference { Pcf2bdf, Psfgettable };

// height is the expected line height, checked against both the imported font and the reference, so
// that a misread header on either side shows before any glyph is compared.
struct RealFontCase {
    std::string name;
    std::string path;
    Reference reference;
    std::int32_t height;
};

const RealFontCase RealFontCases[] = {
    {"TerminusCp1251Pcf", ZARNIK_X11_MISC_FONTS "/ter-u16n_cp1251.pcf.gz", Reference::Pcf2bdf, 16},
    {"TerminusUnicodePcf", ZARNIK_X11_MISC_FONTS "/ter-u16n_unicode.pcf.gz", Reference::Pcf2bdf,
     16},
    {"TerminusBoldUnicodePcf", ZARNIK_X11_MISC_FONTS "/ter-u32b_unicode.pcf.gz", Reference::Pcf2bdf,
     32},
    {"CronyxCp1251OddWidthPcf", ZARNIK_X11_MISC_FONTS "/koi9x15_w.pcf.gz", Reference::Pcf2bdf, 15},
    {"TerminusUnicodePsf2", ZARNIK_CONSOLE_FONTS "/Uni2-Terminus20x10.psf.gz",
     Reference::Psfgettable, 20},
    {"TerminusUnicodePsf1", ZARNIK_CONSOLE_FONTS "/Uni2-Terminus16.psf.gz", Reference::Psfgettable,
     16},
};

class RealFont : public ::testing::TestWithParam<RealFontCase> {};

TEST_P(RealFont, EveryGlyphOfTheMapIsTheReferencesBitmapOnItsBaseline) {
    const RealFontCase& row = GetParam();
    ScratchFolder folder;
    const ReferenceFont reference =
        row.reference == Reference::Pcf2bdf
            ? FromPcf2bdf(OutputOf(std::string(ZARNIK_PCF2BDF) + " '" + row.path + "'"))
            : FromPsf(row.path, folder);
    formats::ImportOptions options;
    options.map = MapOf("cp1251");
    const formats::ImportResult result = formats::ImportFont(row.path, options);
    ASSERT_TRUE(result.font) << static_cast<int>(result.outcome.code) << " " << result.outcome.part;
    const formats::ImportedFont& font = *result.font;
    ASSERT_EQ(font.header.Height, row.height);
    ASSERT_EQ(reference.ascent + reference.descent, row.height);
    ASSERT_EQ(font.glyphs.size(), 223u);
    // A character missing from the reference is accepted below if its glyph is blank. This check
    // keeps a reference that came out empty from turning every slot into such a case.
    ASSERT_TRUE(reference.byCharacter.contains(U'я'));

    std::size_t missing = 0;
    std::int32_t widest = 0;
    for (std::size_t slot = 0; slot < font.glyphs.size(); ++slot) {
        const GlyphRecord& glyph = font.glyphs[slot];
        // Taken before any slot is skipped, since the header's width covers all slots, including
        // those with no character or no glyph in the source.
        widest = std::max(widest, glyph.WidthPixels);
        // Two pixels share a byte, and an odd width is rounded up: 9 pixels take 5 bytes.
        ASSERT_EQ(glyph.WidthBytes, (glyph.WidthPixels + 1) / 2);
        const char32_t character = font.map.characters[slot];
        const auto found = reference.byCharacter.find(character);
        if (character == charmap::NoCharacter) {
            continue;
        }
        // A character the source font lacks still has its slot, with all pixels blank, and is
        // counted for the comparison with missingCount.
        if (found == reference.byCharacter.end()) {
            ++missing;
            EXPECT_EQ(glyph.Pixels, PixelBytes(std::vector<std::uint8_t>(glyph.Pixels.size(), 0)))
                << "slot " << slot;
            continue;
        }
        const ReferenceGlyph& expected = found->second;
        const std::string where =
            "slot " + std::to_string(slot) + ", " + charmap::CodePointName(character);
        EXPECT_EQ(glyph.WidthPixels, expected.width) << where;
        EXPECT_EQ(glyph.SpaceLeft, expected.xOffset) << where;
        // SpaceRight is checked through the sum: the two spaces and the width together must move
        // the pen as far as the source's advance.
        EXPECT_EQ(glyph.SpaceLeft + glyph.WidthPixels + glyph.SpaceRight, expected.advance)
            << where;
        std::vector<std::string> rows(static_cast<std::size_t>(row.height),
                                      std::string(static_cast<std::size_t>(expected.width), '.'));
        // Row of the line where the box starts. With an ascent of 12, a box 7 high standing on the
        // baseline starts at 12 - (0 + 7) = 5, and a box 16 high with yOffset -4 at 12 - 12 = 0.
        const int top = reference.ascent - (expected.yOffset + expected.height);
        for (int y = 0; y < expected.height; ++y) {
            // at() throws if the box sticks out of the line at the top or bottom, since a negative
            // row becomes a huge index.
            rows.at(static_cast<std::size_t>(top + y)) = expected.rows[static_cast<std::size_t>(y)];
        }
        EXPECT_EQ(Picture(glyph, row.height), rows) << where;
        // The sources have one bit a pixel, so each half of a byte must be either empty or full
        // intensity, with no shade between.
        for (std::size_t i = 0; i < glyph.Pixels.size(); ++i) {
            const std::uint8_t byte = glyph.Pixels[i];
            ASSERT_TRUE((byte >> 4 == 0 || byte >> 4 == 15) &&
                        ((byte & 15) == 0 || (byte & 15) == 15))
                << where;
        }
    }
    EXPECT_EQ(font.missingCount, missing);
    EXPECT_EQ(font.header, (FontHeader{row.height, widest, 0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Debian, RealFont, ::testing::ValuesIn(RealFontCases), CaseName{});

// One glyph checked by hand, so that the reference's reading itself is known right: "я" of
// Terminus 16 in code page 1251 is byte 0xFF.
TEST(RealFontByHand, TerminusYaIsWhatTheFontsBdfSays) {
    formats::ImportOptions options;
    // A map of one character gives a font whose slot 0 is that character.
    options.map = MapOf("я");
    const formats::ImportResult result =
        formats::ImportFont(ZARNIK_X11_MISC_FONTS "/ter-u16n_cp1251.pcf.gz", options);
    ASSERT_TRUE(result.font);
    EXPECT_EQ(Picture(result.font->glyphs[0], 16),
              (std::vector<std::string>{"........", "........", "........", "........", "........",
                                        "..#####.", ".#....#.", ".#....#.", "..#####.", "...#..#.",
                                        "..#...#.", ".#....#.", "........", "........", "........",
                                        "........"}));
}

} // namespace
} // namespace zarnik::testing
