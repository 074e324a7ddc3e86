#include "FontMessages.hpp"
#include "FontReader.hpp"
#include "LoadFixture.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace zarnik::testing {
namespace {

FontLoss LossOfReading(const std::filesystem::path& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream{std::fopen(path.c_str(), "rb"),
                                                                 &std::fclose};
    return ReadFont(stream.get()).loss;
}

TEST(FontLoadTest, WorkedExampleLoadsEveryFieldAndLogsItsLayout) {
    ASSERT_EQ(ReadFileBytes(FontTestData("worked-example.fnt")), WorkedExampleFont());

    FontDocument document;
    MemoryStructureLog log;
    RecordingMessages messages;
    ASSERT_TRUE(document.LoadFont(FontTestData("worked-example.fnt"), log, messages));

    EXPECT_EQ(document.Header(), (FontHeader{2, 5, 0, 0, 0}));
    ASSERT_EQ(document.GlyphCount(), 2);
    EXPECT_EQ(document.Glyph(0), (GlyphRecord{5, 3, 1, 1, {0x0F, 0xFF, 0x00, 0xF8, 0x08, 0xF0}}));
    EXPECT_EQ(document.Glyph(1), (GlyphRecord{1, 1, 0, 2, {0xF0, 0x70}}));
    EXPECT_EQ(log.Lines(), ReadLines(FontTestData("worked-example.load.log")));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(LossOfReading(FontTestData("worked-example.fnt")), FontLoss::None);
}

TEST(FontLoadTest, HeaderOnlyFileIsAFontWithoutGlyphs) {
    LoadedBytes load(FontBytes({16, 8, 0, 0, -3}).bytes());
    ASSERT_TRUE(load.loaded);
    EXPECT_TRUE(load.document.HasHeader());
    EXPECT_EQ(load.document.GlyphCount(), 0);
    EXPECT_EQ(load.log.Lines(), std::vector<std::string>{HeaderLine({16, 8, 0, 0, -3})});
    EXPECT_TRUE(load.messages.shown.empty());
}

TEST(FontLoadTest, GlyphWithoutPixelBytesIsFollowedDirectlyByTheNextRecord) {
    LoadedBytes load(FontBytes({3, 0, 0, 0, 0})
                         .Glyph({0, 0, 4, 4, {}})
                         .Glyph({2, 1, 0, 0, {0xAB, 0xCD, 0xEF}})
                         .bytes());
    ASSERT_TRUE(load.loaded);
    ASSERT_EQ(load.document.GlyphCount(), 2);
    EXPECT_TRUE(load.document.Glyph(0).Pixels.empty());
    EXPECT_EQ(load.document.Glyph(1).Pixels, (Bytes{0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(load.log.Lines()[2], GlyphLine(2, 0x34, {2, 1, 0, 0, {}}, 3));
}

TEST(FontLoadTest, MissingFileShowsTheOpenFailureAndLeavesTheLogAlone) {
    FontDocument document;
    MemoryStructureLog log;
    log.AppendLine("earlier line");
    RecordingMessages messages;
    EXPECT_FALSE(document.LoadFont("/nonexistent/folder/font.fnt", log, messages));
    EXPECT_FALSE(document.HasHeader());
    EXPECT_EQ(document.GlyphCount(), 0);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"earlier line"});
    EXPECT_EQ(messages.shown,
              (std::vector<ShownMessage>{{"Невозможно открыть файл!", "Ошибка при чтении файла"}}));
}

TEST(FontLoadTest, FolderIsRefusedAsUnreadable) {
    ScratchFolder folder;
    FontDocument document;
    MemoryStructureLog log;
    RecordingMessages messages;
    EXPECT_FALSE(document.LoadFont(folder.path(), log, messages));
    EXPECT_EQ(document.GlyphCount(), 0);
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].caption, "Ошибка при чтении файла");
}

TEST(FontLoadTest, LoadingAnotherFileReplacesTheWholeDocument) {
    LoadedBytes load(PatternFont(20, 4));
    ASSERT_TRUE(load.loaded);
    WriteFileBytes(load.folder / "empty.fnt", FontBytes({9, 0, 0, 0, 0}).bytes());
    ASSERT_TRUE(load.document.LoadFont(load.folder / "empty.fnt", load.log, load.messages));
    EXPECT_EQ(load.document.GlyphCount(), 0);
    EXPECT_EQ(load.document.Header().Height, 9);
}

struct DamagedCase {
    const char* name;
    Bytes bytes;
    std::string message;
    friend void PrintTo(const DamagedCase& row, std::ostream* out) { *out << row.name; }
};

class DamagedFileTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFileTest, IsRefusedWithItsReasonAndLeavesNothingBehind) {
    LoadedBytes load(GetParam().bytes);
    EXPECT_FALSE(load.loaded);
    EXPECT_FALSE(load.document.HasHeader());
    EXPECT_EQ(load.document.GlyphCount(), 0);
    EXPECT_TRUE(load.log.Lines().empty());
    EXPECT_EQ(load.messages.shown,
              (std::vector<ShownMessage>{{GetParam().message, "Ошибка при чтении файла"}}));
}

Bytes Truncate(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"EmptyFile", {}, texts::FileShorterThanHeader()},
        DamagedCase{"HeaderCutShort", Truncate(WorkedExampleFont(), 19),
                    texts::FileShorterThanHeader()},
        DamagedCase{"NegativeHeight", FontBytes({-2, 5, 0, 0, 0}).Glyph({1, 1, 0, 0, {}}).bytes(),
                    texts::NegativeHeight(-2)},
        DamagedCase{"NegativeWidthBytes",
                    FontBytes({2, 5, 0, 0, 0})
                        .Glyph({1, 1, 0, 0, {0x10, 0x20}})
                        .Glyph({4, -1, 0, 0, {}})
                        .bytes(),
                    texts::NegativeWidthBytes(2, -1)},
        DamagedCase{"DataSizeBeyond32Bits",
                    FontBytes({0x10000, 5, 0, 0, 0}).Glyph({1, 0x8000, 0, 0, {}}).bytes(),
                    texts::DataSizeTooLarge(1)}),
    CaseName{});

struct CutShortCase {
    const char* name;
    Bytes bytes;
    int wholeGlyphs;
    friend void PrintTo(const CutShortCase& row, std::ostream* out) { *out << row.name; }
};

class CutShortFileTest : public ::testing::TestWithParam<CutShortCase> {};

TEST_P(CutShortFileTest, KeepsTheWholeGlyphsAndSaysWhereTheFileEnds) {
    LoadedBytes load(GetParam().bytes);
    const int whole = GetParam().wholeGlyphs;
    ASSERT_TRUE(load.loaded);
    ASSERT_EQ(load.document.GlyphCount(), whole);
    for (int i = 0; i < whole; ++i) {
        EXPECT_EQ(load.document.Glyph(i), PatternGlyph(i + 1, 3, 2, 4));
    }
    EXPECT_EQ(load.log.Lines().size(), static_cast<std::size_t>(1 + whole));
    EXPECT_EQ(load.messages.shown, (std::vector<ShownMessage>{{texts::EndsInsideGlyph(whole + 1),
                                                               "Ошибка при чтении файла"}}));
    EXPECT_EQ(LossOfReading(load.folder / "font.fnt"), FontLoss::EndsInsideGlyph);
}

FontBytes ThreeGlyphs() {
    FontBytes font({4, 3, 0, 0, 0});
    for (int n = 1; n <= 3; ++n) {
        font.Glyph(PatternGlyph(n, 3, 2, 4));
    }
    return font;
}

INSTANTIATE_TEST_SUITE_P(
    EndsInsideAGlyph, CutShortFileTest,
    ::testing::Values(
        CutShortCase{"RecordCutShort", ThreeGlyphs().Raw({1, 0, 0, 0, 2, 0, 0}).bytes(), 3},
        CutShortCase{"PixelBlockCutShort",
                     ThreeGlyphs().Glyph({3, 2, 0, 0, {}}).Raw({1, 2, 3}).bytes(), 3},
        CutShortCase{"HugeBlockIsNotAllocated",
                     ThreeGlyphs().Glyph({3, 500'000'000, 0, 0, {}}).Raw({1, 2, 3}).bytes(), 3},
        CutShortCase{"FirstGlyphCutShort", FontBytes({4, 3, 0, 0, 0}).Raw({9}).bytes(), 0}),
    CaseName{});

TEST(FontLoadTest, MoreGlyphsThanSlotsLoadsTheFirst223AndSaysSo) {
    LoadedBytes load(PatternFont(225, 3));
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(load.document.GlyphCount(), GlyphTableSlots);
    EXPECT_EQ(load.log.Lines().size(), 1U + GlyphTableSlots);
    EXPECT_EQ(load.messages.shown, (std::vector<ShownMessage>{{texts::MoreGlyphsThanSlots(),
                                                               "Ошибка при чтении файла"}}));
    EXPECT_EQ(LossOfReading(load.folder / "font.fnt"), FontLoss::MoreGlyphsThanSlots);
}

} // namespace
} // namespace zarnik::testing
