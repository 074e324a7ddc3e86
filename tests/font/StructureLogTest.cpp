/*
 * Pins the exact text of the log lines for a header and for a glyph, then checks that the
 * in-memory log keeps such lines in order until it is cleared.
 */
#include "StructureLog.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

namespace zarnik {
namespace {

// The space after some labels belongs to the label, not to the sign: it stands before 7 as well as
// before -1, while the height has none.
TEST(StructureLogTest, HeaderLineWritesNegativeValuesAfterTheLabelSpace) {
    EXPECT_EQ(HeaderLine({16, -1, 7, 0, -3}),
              "Шрифт: Высота=16; Ширина= -1;A= 7;B= 0;C= -3;");
}

struct OffsetCase {
    const char* name;
    std::int64_t offset;
    const char* written;
    friend void PrintTo(const OffsetCase& row, std::ostream* out) { *out << row.name; }
};

class GlyphLineOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(GlyphLineOffsetTest, OffsetIsUpperCaseHexWithAtLeastTwoDigits) {
    // Pixels is empty while the line reports a size of 6, so the size must come from the last
    // argument.
    const GlyphRecord fields{5, 3, -2, 1, {}};
    EXPECT_EQ(GlyphLine(7, GetParam().offset, fields, 6),
              std::string("Символ[7]: Смещение= ") + GetParam().written +
                  "h; Ширина в пикселях=5; Ширина в байтах= 3; SpaceLeft= -2; SpaceRight= 1; "
                  "Размер данных= 6;");
}

// The two-digit minimum pads 5 to 05 but cuts nothing: 420 = 1 * 256 + 10 * 16 + 4 gives 1A4. The
// last offset does not fit 32 bits, so a narrower type on the way would lose its leading digits.
INSTANTIATE_TEST_SUITE_P(Offsets, GlyphLineOffsetTest,
                         ::testing::Values(OffsetCase{"Zero", 0, "00"},
                                           OffsetCase{"OneDigit", 5, "05"},
                                           OffsetCase{"TwoDigits", 0x3A, "3A"},
                                           OffsetCase{"LastOfTwoDigits", 255, "FF"},
                                           OffsetCase{"ThreeDigits", 420, "1A4"},
                                           OffsetCase{"BeyondFourGiB", 0x1ABCDEF012, "1ABCDEF012"}),
                         testing::CaseName{});

TEST(StructureLogTest, MemoryLogAppendsInOrderAndClears) {
    MemoryStructureLog log;
    log.AppendHeaderLine({1, 2, 3, 4, 5});
    log.AppendGlyphLine(1, 0x24, {1, 1, 0, 0, {}}, 1);
    ASSERT_EQ(log.Lines().size(), 2U);
    EXPECT_EQ(log.Lines()[0], HeaderLine({1, 2, 3, 4, 5}));
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace zarnik
