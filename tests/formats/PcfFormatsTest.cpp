// bdftopcf writes the same BDF in every layout the X server reads: bit and byte order, row
// padding, scan unit, compressed metrics (small glyphs) and uncompressed ones (a glyph too wide
// for them). Every layout must import exactly as the BDF itself. (Padding to 8 bytes bdftopcf
// accepts but writes as 1 with rows it does not pad; pcf2bdf reads those rows wrong too.)
#include "CaseName.hpp"
#include "FontBytes.hpp"
#include "ImportTestSupport.hpp"

#include <gtest/gtest.h>

namespace zarnik::testing {
namespace {

// Odd widths, a negative offset, codes in more than one row of the encoding table.
constexpr std::string_view SmallFont = R"(STARTFONT 2.1
FONT -test-small-medium-r-normal--7-70-75-75-c-50-iso10646-1
SIZE 7 75 75
FONTBOUNDINGBOX 11 7 -1 -2
STARTPROPERTIES 4
FONT_ASCENT 5
FONT_DESCENT 2
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 3
STARTCHAR A
ENCODING 65
SWIDTH 500 0
DWIDTH 5 0
BBX 5 5 0 0
BITMAP
20
50
88
F8
88
ENDCHAR
STARTCHAR yacyrillic
ENCODING 1103
SWIDTH 500 0
DWIDTH 6 0
BBX 11 4 -1 -2
BITMAP
7FE0
8020
7FE0
0820
ENDCHAR
STARTCHAR j
ENCODING 106
SWIDTH 500 0
DWIDTH 3 0
BBX 3 7 -1 -2
BITMAP
20
00
20
20
20
20
C0
ENDCHAR
ENDFONT
)";

std::string WideFont() {
    std::string bdf(SmallFont);
    bdf.replace(bdf.find("BBX 11 4 -1 -2"), 14, "BBX 130 4 -1 -2");
    bdf.replace(bdf.find("FONTBOUNDINGBOX 11"), 18, "FONTBOUNDINGBOX 130");
    for (const std::string_view row : {"7FE0\n", "8020\n", "7FE0\n", "0820\n"}) {
        const std::size_t at = bdf.find(std::string(row));
        bdf.replace(at, row.size(), std::string(row.substr(0, 4)) + std::string(30, 'A') + "\n");
    }
    return bdf;
}

struct LayoutCase {
    std::string name;
    bool wide = false;
    std::string flags;
};

std::vector<LayoutCase> LayoutCases() {
    std::vector<LayoutCase> cases;
    for (const bool wide : {false, true}) {
        for (const char* pad : {"1", "2", "4"}) {
            for (const char* unit : {"1", "2", "4"}) {
                // A scan unit wider than the padding leaves units across glyphs' rows, which
                // bdftopcf and pcf2bdf do not agree on and no server font has.
                if (std::stoi(unit) > std::stoi(pad)) {
                    continue;
                }
                for (const char* bit : {"m", "l"}) {
                    for (const char* byte : {"M", "L"}) {
                        cases.push_back(
                            {std::string(wide ? "Wide" : "Small") + "Pad" + pad + "Unit" + unit +
                                 "Bit" + bit + "Byte" + byte,
                             wide,
                             std::string("-p") + pad + " -u" + unit + " -" + bit + " -" + byte});
                    }
                }
            }
        }
    }
    return cases;
}

class PcfLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PcfLayout, ImportsAsTheBdfItWasMadeFrom) {
    const LayoutCase& row = GetParam();
    ScratchFolder folder;
    const std::string bdf = row.wide ? WideFont() : std::string(SmallFont);
    WriteFileBytes(folder / "font.bdf", Bytes(bdf.begin(), bdf.end()));
    const std::string command = std::string(ZARNIK_BDFTOPCF) + " " + row.flags + " -o '" +
                                (folder / "font.pcf").string() + "' '" +
                                (folder / "font.bdf").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    formats::ImportOptions options;
    options.map = MapOf("AяjZ");
    const formats::ImportResult fromBdf = formats::ImportFontFromBytes(BytesOf(bdf), options);
    const formats::ImportResult fromPcf = formats::ImportFont(folder / "font.pcf", options);
    ASSERT_TRUE(fromBdf.font);
    ASSERT_TRUE(fromPcf.font) << static_cast<int>(fromPcf.outcome.code) << " "
                              << fromPcf.outcome.part;
    EXPECT_EQ(fromPcf.font->header, fromBdf.font->header);
    EXPECT_EQ(fromPcf.font->glyphs, fromBdf.font->glyphs);
    EXPECT_EQ(fromPcf.font->missingCount, 1u);
    if (!row.wide) {
        EXPECT_EQ(
            Picture(fromPcf.font->glyphs[1], 7),
            (std::vector<std::string>{"...........", "...........", "...........", ".##########",
                                      "#.........#", ".##########", "....#.....#"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Bdftopcf, PcfLayout, ::testing::ValuesIn(LayoutCases()), CaseName{});

} // namespace
} // namespace zarnik::testing
