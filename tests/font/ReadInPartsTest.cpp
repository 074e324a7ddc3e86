/*
 * Checks reading a byte range of a file into a block, both in one piece and split into parts. The
 * range tests write a numbered file, read part of it into a block filled with a marker byte, and
 * compare the inside with the file and the outside with the marker. The failure tests expect an
 * error number as the result, where success gives 0. The last test goes through a whole font load
 * instead of calling the read directly.
 */
#include "ReadInParts.hpp"
#include "CaseName.hpp"
#include "FontBytes.hpp"
#include "LoadFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zarnik::testing {
namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

// Every byte different from its neighbours, so that a part read to the wrong place shows.
Bytes Numbered(std::size_t size) {
    // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte 256
    // is 1. A part misplaced by 2 MiB therefore still shows.
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 131 + i / 251);
    }
    return bytes;
}

// The range is half open: byte from is read, byte to is not.
struct RangeCase {
    const char* name;
    std::size_t fileSize;
    std::size_t from;
    std::size_t to;
};

class ReadInPartsTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ReadInPartsTest, FillsExactlyTheRangeFromItsOffsets) {
    const RangeCase& range = GetParam();
    ScratchFolder folder;
    const Bytes file = Numbered(range.fileSize);
    WriteFileBytes(folder / "file", file);
    const int fd = ::open((folder / "file").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The block is indexed by file offset, not from the start of the range. The 8 bytes past the
    // file's size catch a write beyond the end.
    Bytes block(range.fileSize + 8, 0xEE);
    EXPECT_EQ(ReadInParts(fd, block.data(), range.from, range.to), 0);
    ::close(fd);
    const auto untouched = [](std::uint8_t byte) { return byte == 0xEE; };
    EXPECT_TRUE(std::all_of(block.begin(), block.begin() + range.from, untouched));
    EXPECT_TRUE(
        std::equal(file.begin() + range.from, file.begin() + range.to, block.begin() + range.from));
    EXPECT_TRUE(std::all_of(block.begin() + range.to, block.end(), untouched));
}

// The second and third rows differ by one byte in length, ReadInPartsFromBytes - 1 against
// ReadInPartsFromBytes. The empty range must succeed and leave every byte at 0xEE.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ReadInPartsTest,
    ::testing::Values(
        RangeCase{"SmallReadInOnePiece", 4096, 20, 4000},
        RangeCase{"JustBelowTheSplit", ReadInPartsFromBytes + 20, 21, ReadInPartsFromBytes + 20},
        RangeCase{"SplitFromAHeader", ReadInPartsFromBytes + 20, 20, ReadInPartsFromBytes + 20},
        // The parts' rounding to 2 MiB would leave the last bytes out if the last part did not
        // end at the range's end.
        RangeCase{"LastPartEndsAtTheEnd", 4 * 8 * MiB + 10, 20, 4 * 8 * MiB + 10},
        RangeCase{"OddLengthInTheMiddle", 41 * MiB + 7, 3 * MiB + 1, 40 * MiB + 3},
        RangeCase{"EmptyRange", 4096, 100, 100}),
    CaseName());

// The range ends 4 MiB past the end of the file. Reading there returns no bytes and sets no errno,
// so the error has to be made up by the reader.
TEST(ReadInPartsFailureTest, AFileShorterThanTheRangeIsAnIoError) {
    ScratchFolder folder;
    WriteFileBytes(folder / "file", Numbered(20 * MiB));
    const int fd = ::open((folder / "file").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    Bytes block(24 * MiB);
    EXPECT_EQ(ReadInParts(fd, block.data(), 20, 24 * MiB), EIO);
    ::close(fd);
}

TEST(ReadInPartsFailureTest, AClosedDescriptorGivesItsError) {
    Bytes block(20 * MiB);
    EXPECT_EQ(ReadInParts(-1, block.data(), 20, 20 * MiB), EBADF);
}

// A font large enough to be read in parts loads every glyph's bytes as they are in the file.
TEST(ReadInPartsFontTest, ALargeFontLoadsByteForByte) {
    // Forty glyphs of 500 * 1000 bytes give 20,000,000 pixel bytes; the ASSERT_GT below stops the
    // test if that no longer reaches the split.
    FontBytes font({1000, 0, 0, 0, 0});
    std::vector<GlyphRecord> glyphs;
    for (int n = 1; n <= 40; ++n) {
        glyphs.push_back(PatternGlyph(n, 1000, 500, 1000));
        font.Glyph(glyphs.back());
    }
    ASSERT_GT(font.bytes().size(), ReadInPartsFromBytes);
    LoadedBytes loaded(font.bytes());
    ASSERT_TRUE(loaded.loaded);
    ASSERT_EQ(loaded.document.GlyphCount(), 40);
    for (int i = 0; i < 40; ++i) {
        // Compared inside EXPECT_TRUE so that a failure names the glyph instead of printing two
        // blocks of 500,000 bytes.
        EXPECT_TRUE(loaded.document.Glyph(i).Pixels == glyphs[static_cast<std::size_t>(i)].Pixels)
            << "glyph " << i + 1;
    }
}

} // namespace
} // namespace zarnik::testing
