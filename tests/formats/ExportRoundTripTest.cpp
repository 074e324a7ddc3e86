// What bdf and png export comes back through import byte for byte: random fonts of every width,
// negative spacing, odd widths with their blank padding nibble, under several maps; and the
// same through the command line, from a .fnt file to a .fnt file.
#include "CliRun.hpp"
#include "ExportTestSupport.hpp"
#include "FontExport.hpp"
#include "FontImport.hpp"

#include <gtest/gtest.h>

namespace zarnik::testing {

namespace {

using formats::ExportFormat;

// A map of as many characters as the font has glyphs, of a kind chosen by seed.
charmap::CharacterMap MapFor(const FontDocument& document, int seed) {
    const int count = document.GlyphCount();
    switch (seed % 3) {
    case 0:
        return charmap::DefaultMap();
    case 1:
        return MapOf("U+0100-" + charmap::CodePointName(0x100 + static_cast<char32_t>(count) - 1));
    default:
        return MapOf("koi8-r");
    }
}

class ExportRoundTripTest : public ::testing::TestWithParam<ExportFormat> {};

TEST_P(ExportRoundTripTest, RandomFontsComeBackByteForByte) {
    std::mt19937 random(20261225);
    for (int seed = 0; seed < 60; ++seed) {
        const FontDocument document = RandomFont(random);
        formats::ExportOptions options;
        options.map = MapFor(document, seed);
        options.ascent =
            std::uniform_int_distribution<std::int32_t>(0, document.Header().Height)(random);
        const formats::ExportResult exported = formats::ExportFont(document, GetParam(), options);
        ASSERT_FALSE(exported.refusal) << "font " << seed;
        const std::span<const std::uint8_t> bytes(
            reinterpret_cast<const std::uint8_t*>(exported.bytes.data()), exported.bytes.size());
        const formats::ImportResult imported =
            formats::ImportFontFromBytes(bytes, formats::ImportOptions{});
        ASSERT_TRUE(imported.font) << "font " << seed;
        EXPECT_EQ(imported.font->header, document.Header()) << "font " << seed;
        ASSERT_EQ(imported.font->glyphs.size(), document.Glyphs().size()) << "font " << seed;
        for (std::size_t n = 0; n < document.Glyphs().size(); ++n) {
            ASSERT_EQ(imported.font->glyphs[n], document.Glyphs()[n])
                << "font " << seed << ", glyph " << n;
        }
        EXPECT_EQ(imported.font->map.characters, options.map.characters) << "font " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportRoundTripTest,
                         ::testing::Values(ExportFormat::Bdf, ExportFormat::Png),
                         [](const auto& row) {
                             return std::string(formats::ExportFormatName(row.param));
                         });

class ExportCommandRoundTripTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ExportCommandRoundTripTest, ExportThenImportGivesTheFileBack) {
    ScratchFolder folder;
    std::mt19937 random(7);
    const FontDocument document = RandomFont(random);
    WriteFileBytes(folder / "my.fnt", FileBytesOf(document));
    const std::string exported = "my." + GetParam();
    const CliRun out = RunCli(folder, {"export", "@my.fnt", "-o", "@" + exported});
    ASSERT_EQ(out.exitCode, 0) << out.err;
    const CliRun back = RunCli(folder, {"import", "@" + exported, "-o", "@back.fnt"});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(ReadFileBytes(folder / "back.fnt"), ReadFileBytes(folder / "my.fnt"));
}

INSTANTIATE_TEST_SUITE_P(Extensions, ExportCommandRoundTripTest, ::testing::Values("bdf", "png"),
                         [](const auto& row) { return row.param; });

} // namespace

} // namespace zarnik::testing
