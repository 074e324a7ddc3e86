// What the c, gfx and lvgl exports hold is compiled with the system's C compiler into programs
// that read it as the firmware does and draw every glyph; what they draw must be the font.
#include "ExportTestSupport.hpp"
#include "FontExport.hpp"
#include "GlyphPixels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace zarnik::testing {

namespace {

using formats::ExportFormat;
using formats::ExportOptions;

// The buffer holds 127 characters and the terminator; snprintf cuts whatever is longer, line break
// included. Callers therefore print one short line per call and join the pieces themselves.
std::string Printed(const char* format, auto... values) {
    std::array<char, 128> text{};
    std::snprintf(text.data(), text.size(), format, values...);
    return text.data();
}

// The spaces may be negative, so the advance can be narrower than the glyph: spaces of -1 and 0
// around 5 pixels advance by 4.
std::int32_t AdvanceOf(const GlyphRecord& glyph) {
    return glyph.SpaceLeft + glyph.WidthPixels + glyph.SpaceRight;
}

// The code of each glyph that has one: the byte of a code page map, else the character.
std::map<char32_t, int> GlyphsByCode(const FontDocument& document, const charmap::CharacterMap& map,
                                     bool bytes) {
    // The map is ordered by code, so callers walk the glyphs from the lowest code up and find both
    // ends of the range at begin and rbegin.
    std::map<char32_t, int> glyphs;
    for (int n = 0; n < document.GlyphCount(); ++n) {
        const auto slot = static_cast<std::size_t>(n);
        // A code page slot keeps its byte even where the page has no character for it. Looked up
        // by character, that same slot gets no entry, so the two modes can differ in how many
        // glyphs they return.
        if (bytes && map.codePage && slot < map.bytes.size()) {
            // emplace leaves an existing entry alone, so when two slots share a code the lower
            // glyph number stays.
            glyphs.emplace(map.bytes[slot], n);
        } else if (slot < map.characters.size() && map.characters[slot] != charmap::NoCharacter) {
            glyphs.emplace(map.characters[slot], n);
        }
    }
    return glyphs;
}

// At least one glyph must have a code, because both ends of the map are dereferenced without a
// check for an empty one.
std::string ExpectedGfxDrawing(const FontDocument& document, const charmap::CharacterMap& map,
                               std::int32_t ascent, std::uint8_t threshold) {
    const std::map<char32_t, int> glyphs = GlyphsByCode(document, map, true);
    const std::int32_t height = document.Header().Height;
    const char32_t first = glyphs.begin()->first;
    const char32_t last = glyphs.rbegin()->first;
    std::string text = Printed("font %u %u %d\n", unsigned(first), unsigned(last), height);
    // Every code of the range is printed, not just those with a glyph: a gap becomes a line with
    // advance 0 and no pixels, so a missing code cannot shift the ones after it.
    for (char32_t code = first; code <= last; ++code) {
        const auto found = glyphs.find(code);
        if (found == glyphs.end()) {
            text += Printed("glyph %u advance 0\n", unsigned(code));
            continue;
        }
        const GlyphRecord& glyph = document.Glyph(found->second);
        text += Printed("glyph %u advance %d\n", unsigned(code), AdvanceOf(glyph));
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < glyph.WidthPixels; ++x) {
                if (GlyphPixel(glyph, x, y) >= threshold) {
                    // Positions are relative to the pen on the baseline: with an ascent of 9, row
                    // 0 is printed as -9 and row 9 as 0.
                    text += Printed("  %d %d\n", glyph.SpaceLeft + x, y - ascent);
                }
            }
        }
    }
    return text;
}

std::string ExpectedLvglDrawing(const FontDocument& document, const charmap::CharacterMap& map,
                                std::int32_t ascent) {
    const std::int32_t height = document.Header().Height;
    // LVGL measures its base line from the bottom of the line, hence height less ascent: 11 rows
    // with an ascent of 8 give 3.
    std::string text = Printed("font %d %d bpp 4\n", height, height - ascent);
    for (const auto& [code, n] : GlyphsByCode(document, map, false)) {
        const GlyphRecord& glyph = document.Glyph(n);
        // LVGL keeps advances in sixteenths of a pixel, so an advance of 11 pixels is printed as
        // 176.
        text += Printed("glyph U+%04X advance %d\n", unsigned(code), 16 * AdvanceOf(glyph));
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < glyph.WidthPixels; ++x) {
                // Intensities are printed as they are, with no threshold, and only zero is
                // skipped. Rows count from the top of the line here, not from the baseline as in
                // the GFX drawing.
                if (const unsigned v = GlyphPixel(glyph, x, y); v != 0) {
                    text += Printed("  %d %d %u\n", glyph.SpaceLeft + x, y, v);
                }
            }
        }
    }
    return text;
}

std::string ExpectedRecordWalk(const FontDocument& document) {
    const FontHeader& h = document.Header();
    std::string text =
        Printed("size %zu glyphs %d header %d %d %d %d %d\n", FileBytesOf(document).size(),
                document.GlyphCount(), h.Height, h.Width, h.A, h.B, h.C);
    for (int n = 0; n < document.GlyphCount(); ++n) {
        const GlyphRecord& g = document.Glyph(n);
        text += Printed("glyph %d %d %d %d %d\n", n, g.WidthPixels, g.WidthBytes, g.SpaceLeft,
                        g.SpaceRight);
        for (std::int32_t y = 0; y < h.Height; ++y) {
            // A byte holds two pixels, so this runs over the whole stored row and not just
            // WidthPixels. Ink in the padding past the glyph's edge is compared too, which a loop
            // up to the width would miss.
            for (std::int32_t x = 0; x < 2 * g.WidthBytes; ++x) {
                if (const unsigned v = GlyphPixel(g, x, y); v != 0) {
                    text += Printed("  %d %d %u\n", x, y, v);
                }
            }
        }
    }
    return text;
}

// Exports the font, compiles the walker over it and returns what the walker printed.
std::string CompiledAndRun(const ScratchFolder& folder, const FontDocument& document,
                           ExportFormat format, const ExportOptions& options,
                           const std::string& walker, std::vector<std::string> flags = {}) {
    // The checks here are EXPECT, not ASSERT, because gtest's ASSERT macros return without a value
    // and cannot be used in a function that returns a string.
    const formats::ExportResult result = formats::ExportFont(document, format, options);
    EXPECT_FALSE(result.refusal);
    WriteText(folder / (format == ExportFormat::Gfx ? "exported.h" : "exported.c"), result.bytes);
    // The walker is the only source on the command line; the exported file is reached through the
    // include folder, and EXPORTED_FONT tells the walker the font's symbol. With -Werror, a mere
    // warning in the exported code fails the test.
    std::vector<std::string> command{ZARNIK_C_COMPILER,
                                     "-std=c11",
                                     "-Wall",
                                     "-Wextra",
                                     "-Werror",
                                     "-I",
                                     folder.path().string(),
                                     "-DEXPORTED_FONT=" + options.name};
    command.insert(command.end(), flags.begin(), flags.end());
    command.insert(command.end(), {"-o", (folder / "walker").string(),
                                   std::string(ZARNIK_EXPORT_TEST_DATA) + "/" + walker});
    const CliRun compiled = RunProgram(folder, command);
    EXPECT_EQ(compiled.exitCode, 0) << compiled.err;
    // Without a program there is nothing to run, so the caller compares against an empty string
    // after the compiler's messages have been reported above.
    if (compiled.exitCode != 0) {
        return {};
    }
    const CliRun walked = RunProgram(folder, {(folder / "walker").string()});
    EXPECT_EQ(walked.exitCode, 0) << walked.err;
    return walked.out;
}

charmap::CharacterMap UnicodeMap(std::vector<char32_t> characters) {
    charmap::CharacterMap map;
    for (const char32_t c : characters) {
        map.text += (map.text.empty() ? "" : ",") + charmap::CodePointName(c);
    }
    // The move must follow the loop, which still reads the characters to build the text. Only text
    // and characters are filled in, so GlyphsByCode goes by character for such a map even when
    // asked for bytes.
    map.characters = std::move(characters);
    return map;
}

// Ten characters that run on (a range), then scattered ones, one beyond U+FFFF of the last.
charmap::CharacterMap RangesAndListsMap() {
    std::vector<char32_t> characters;
    for (char32_t c = U'A'; c <= U'J'; ++c) {
        characters.push_back(c);
    }
    // This makes fifteen characters, matching the 15 passed to SmallFont by the test that uses the
    // map. U+12000 lies 0x10000 past U+2000, one more than a 16-bit offset can hold, so one list
    // of such offsets cannot cover both.
    characters.insert(characters.end(), {U'\u0100', U'\u0105', U'\u2000', 0x12000, 0x12001});
    return UnicodeMap(std::move(characters));
}

TEST(ExportCompiledTest, FileBytesWalkBackToEveryRecordAndPixel) {
    ScratchFolder folder;
    std::vector<GlyphRecord> glyphs;
    for (int n = 0; n < 9; ++n) {
        // Rows wider than the glyph, every nibble used: the bytes are the file's, all of them.
        glyphs.push_back(PatternGlyph(n, n, n / 2 + 1, 7));
        // The left space runs from -4 to 4, so negative, zero and positive values all pass through
        // the exported bytes.
        glyphs.back().SpaceLeft = n - 4;
    }
    const FontDocument document = DocumentOf({7, 9, -1, 2, 3}, std::move(glyphs));
    ExportOptions options;
    options.map = charmap::DefaultMap();
    options.name = "tiny_font";
    EXPECT_EQ(CompiledAndRun(folder, document, ExportFormat::C, options, "c-walk.c"),
              ExpectedRecordWalk(document));
}

TEST(ExportCompiledTest, GfxHeaderOfCp1251FontDrawsEveryByte) {
    ScratchFolder folder;
    const FontDocument document = SmallFont(GlyphTableSlots, 12, 9);
    ExportOptions options;
    options.map = charmap::DefaultMap();
    options.name = "Cyrillic12pt";
    options.ascent = 9;
    const std::string drawn =
        CompiledAndRun(folder, document, ExportFormat::Gfx, options, "gfx-walk.c");
    // The threshold is left unset in the options, so the 8 expected here also pins the exporter's
    // default.
    EXPECT_EQ(drawn, ExpectedGfxDrawing(document, options.map, 9, 8));
    // 0x7F, which the map leaves out, lies between 0x20 and 0xFF as an empty glyph.
    EXPECT_NE(drawn.find("glyph 127 advance 0\nglyph 128 "), std::string::npos);
}

TEST(ExportCompiledTest, GfxGapsBetweenCodesAreEmptyGlyphs) {
    ScratchFolder folder;
    const FontDocument document = SmallFont(12, 10, 8);
    ExportOptions options;
    // The codes run from 48 to 256, which is 209 entries for 12 glyphs. The other 197 are gaps: 7
    // between '9' and 'A', and 190 between 'A' and U+0100.
    options.map =
        UnicodeMap({U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U'A', U'\u0100'});
    options.name = "digits";
    options.threshold = 3;
    options.ascent = 7;
    EXPECT_EQ(CompiledAndRun(folder, document, ExportFormat::Gfx, options, "gfx-walk.c"),
              ExpectedGfxDrawing(document, options.map, 7, 3));
}

class LvglVersionTest : public ::testing::TestWithParam<int> {
protected:
    // The walker built against the stand-in lvgl.h of the version.
    std::vector<std::string> LvglFlags() const {
        // The first define makes the exported source include plain lvgl.h, which the added include
        // folder then supplies. The second sets the major version that the code is compiled for.
        return {"-DLV_LVGL_H_INCLUDE_SIMPLE", "-DLVGL_VERSION_MAJOR=" + std::to_string(GetParam()),
                "-I", std::string(ZARNIK_EXPORT_TEST_DATA) + "/lvgl"};
    }
};

TEST_P(LvglVersionTest, EveryCharacterFoundThroughTheCmapsDrawsItsGlyph) {
    ScratchFolder folder;
    const FontDocument document = SmallFont(15, 11, 10);
    ExportOptions options;
    options.map = RangesAndListsMap();
    options.name = "lv_font_test_11";
    options.ascent = 8;
    const std::string drawn =
        CompiledAndRun(folder, document, ExportFormat::Lvgl, options, "lvgl-walk.c", LvglFlags());
    EXPECT_EQ(drawn, ExpectedLvglDrawing(document, options.map, 8));
}

TEST_P(LvglVersionTest, Cp1251FontFindsItsCharactersByCodePoint) {
    ScratchFolder folder;
    const FontDocument document = SmallFont(GlyphTableSlots, 16, 12);
    ExportOptions options;
    options.map = charmap::DefaultMap();
    options.name = "cp1251_16";
    // No ascent is set, so the exporter has to choose one; the expectation asks DefaultAscent for
    // the same font and map, and the two must agree.
    const std::string drawn =
        CompiledAndRun(folder, document, ExportFormat::Lvgl, options, "lvgl-walk.c", LvglFlags());
    EXPECT_EQ(drawn, ExpectedLvglDrawing(document, options.map,
                                         formats::DefaultAscent(document, options.map)));
}

INSTANTIATE_TEST_SUITE_P(Versions, LvglVersionTest, ::testing::Values(8, 9),
                         [](const ::testing::TestParamInfo<int>& row) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so the bare number gets a prefix: Lvgl8 and Lvgl9.
                             return "Lvgl" + std::to_string(row.param);
                         });

} // namespace

} // namespace zarnik::testing
