/*
 * Compares the code page tables with two outside sources: iconv for the 256 bytes of five pages,
 * and a data file for the upper half of cp1251. Where iconv gives a control code the tables are
 * expected to give no character, apart from cp437, where most of those bytes are pictures. A
 * character that is found also goes back through UnicodeToCodePage and must give its own byte. A
 * last table checks which font charset names lead to a page.
 */
#include "CodePages.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iconv.h>
#include <sstream>

namespace zarnik::charmap {
namespace {

// glibc's conversion of one byte of a code page, or none where it has none.
class IconvReference {
public:
    // The byte order is spelled out because plain UTF-32 would make iconv put a byte order mark
    // before the character.
    explicit IconvReference(const char* page) : converter_(iconv_open("UTF-32LE", page)) {}
    ~IconvReference() {
        if (IsOpen()) {
            iconv_close(converter_);
        }
    }
    // A copy would close the same descriptor a second time.
    IconvReference(const IconvReference&) = delete;
    IconvReference& operator=(const IconvReference&) = delete;

    bool IsOpen() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

    std::optional<char32_t> Character(std::uint8_t byte) const {
        char in = static_cast<char>(byte);
        unsigned char out[8] = {};
        char* inPlace = &in;
        char* outPlace = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // Puts the converter back in its initial state, so that a byte refused earlier cannot
        // affect this one.
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        // Exactly four bytes have to come out, one UTF-32 unit. A failed call or any other length
        // means that the byte has no character.
        if (iconv(converter_, &inPlace, &inLeft, &outPlace, &outLeft) == static_cast<size_t>(-1) ||
            sizeof out - outLeft != 4) {
            return std::nullopt;
        }
        return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    }

private:
    iconv_t converter_;
};

// Both ends of the second range count: 0x7F is DEL, and 0x80 to 0x9F are the C1 codes.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// What the console fonts draw for cp437's control bytes 0x01-0x1F and 0x7F, which iconv reads
// as the control codes.
const std::u32string Cp437Graphics = U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char32_t Cp437House = U'⌂';

struct PageCase {
    const char* name;
    CodePage page;
    const char* iconvName;
    friend void PrintTo(const PageCase& row, std::ostream* out) { *out << row.name; }
};

class CodePageTableTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(CodePageTableTest, EveryByteAgreesWithIconv) {
    const PageCase& row = GetParam();
    const IconvReference reference(row.iconvName);
    ASSERT_TRUE(reference.IsOpen()) << row.iconvName;
    int characters = 0;
    // byte is an int because a std::uint8_t wraps from 255 to 0 and the loop would not end.
    for (int byte = 0; byte < 256; ++byte) {
        const auto value = static_cast<std::uint8_t>(byte);
        std::optional<char32_t> expected = reference.Character(value);
        if (expected && IsControl(*expected)) {
            expected = std::nullopt;
            if (row.page == CodePage::Cp437 && byte >= 0x01 && byte < 0x20) {
                // The string starts with the picture of 0x01, so 0x1F takes index 30, its last.
                // Byte 0x00 has no picture and stays without a character.
                expected = Cp437Graphics[static_cast<std::size_t>(byte - 1)];
            } else if (row.page == CodePage::Cp437 && byte == 0x7F) {
                expected = Cp437House;
            }
        }
        EXPECT_EQ(CodePageToUnicode(row.page, value), expected) << "byte " << byte;
        if (expected) {
            ++characters;
            EXPECT_EQ(UnicodeToCodePage(row.page, *expected), value) << "byte " << byte;
        }
    }
    // Guards against a comparison that passes because both sides give nothing. ISO 8859-1, for
    // example, has 95 + 96 = 191 characters outside the control codes.
    EXPECT_GT(characters, 180);
    EXPECT_EQ(UnicodeToCodePage(row.page, U'\uFFFD'), std::nullopt);
    EXPECT_EQ(CodePageNamed(CodePageName(row.page)), row.page);
}

INSTANTIATE_TEST_SUITE_P(Pages, CodePageTableTest,
                         ::testing::Values(PageCase{"Cp1251", CodePage::Cp1251, "CP1251"},
                                           PageCase{"Koi8R", CodePage::Koi8R, "KOI8-R"},
                                           PageCase{"Iso8859_1", CodePage::Iso8859_1, "ISO-8859-1"},
                                           PageCase{"Iso8859_5", CodePage::Iso8859_5, "ISO-8859-5"},
                                           PageCase{"Cp437", CodePage::Cp437, "CP437"}),
                         zarnik::testing::CaseName{});

TEST(CodePageTableTest, Cp1251AgreesWithAPythonMadeTable) {
    std::ifstream reference(ZARNIK_CHARMAP_TEST_DATA "/cp1251-upper-half.txt");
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
        const auto value = static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16));
        // A dash in the second column stands for a byte without a character.
        const std::optional<char32_t> expected =
            codePoint == "-" ? std::nullopt
                             : std::optional<char32_t>(std::stoul(codePoint, nullptr, 16));
        EXPECT_EQ(CodePageToUnicode(CodePage::Cp1251, value), expected) << "byte " << byte;
        ++checked;
    }
    // All of 0x80 to 0xFF has to be there; a file cut short would otherwise pass with fewer
    // checks.
    EXPECT_EQ(checked, 128);
}

struct CharsetCase {
    const char* name;
    const char* registry;
    const char* encoding;
    std::optional<CodePage> page;
    friend void PrintTo(const CharsetCase& row, std::ostream* out) { *out << row.name; }
};

class CharsetTest : public ::testing::TestWithParam<CharsetCase> {};

TEST_P(CharsetTest, NamesItsCodePage) {
    EXPECT_EQ(CodePageOfCharset(GetParam().registry, GetParam().encoding), GetParam().page);
}

// KOI8-U and ISO8859-2 share their registry with pages that are known, so the answer has to depend
// on the encoding as well.
INSTANTIATE_TEST_SUITE_P(
    Fonts, CharsetTest,
    ::testing::Values(CharsetCase{"Cronyx", "MICROSOFT", "CP1251", CodePage::Cp1251},
                      CharsetCase{"Windows", "windows", "1251", CodePage::Cp1251},
                      CharsetCase{"Koi8R", "KOI8", "R", CodePage::Koi8R},
                      CharsetCase{"Latin1", "ISO8859", "1", CodePage::Iso8859_1},
                      CharsetCase{"Cyrillic", "ISO8859", "5", CodePage::Iso8859_5},
                      CharsetCase{"Console", "IBM", "CP437", CodePage::Cp437},
                      CharsetCase{"Unicode", "ISO10646", "1", std::nullopt},
                      CharsetCase{"Latin2", "ISO8859", "2", std::nullopt},
                      CharsetCase{"Koi8U", "KOI8", "U", std::nullopt}),
    zarnik::testing::CaseName{});

} // namespace
} // namespace zarnik::charmap
