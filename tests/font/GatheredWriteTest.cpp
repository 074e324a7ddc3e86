// The save's gathered writing cuts pieces at batch boundaries and resumes after short writes;
// whatever the batch size, the file and the lines must be those of a plain write.
#include "FontWriter.hpp"
#include "LoadFixture.hpp"
#include "RegularFile.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace zarnik::testing {
namespace {

class GatheredWriteTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(GatheredWriteTest, WritesTheFileAndLinesOfAPlainWrite) {
    FontBytes font({7, 3, 1, 2, -3});
    // A glyph without any pixels gives the writer an empty piece to get past.
    font.Glyph({0, 0, 4, 4, {}});
    for (int n = 1; n <= 12; ++n) {
        // Rows of n + 1 bytes, 7 to a glyph, give pieces from 14 to 91 bytes, so batch boundaries
        // fall at changing places within them.
        font.Glyph(PatternGlyph(n, 2 * n + 1, n + 1, 7));
    }
    LoadedBytes load(font.bytes());
    ASSERT_TRUE(load.loaded);
    std::vector<std::string> plainLines;
    {
        // Only the lines of this write are used later; the gathered file is compared with the
        // font's own bytes.
        const FileStream stream(std::fopen((load.folder / "plain.fnt").c_str(), "wb"));
        ASSERT_TRUE(
            WriteFont(stream.get(), load.document.Header(), load.document.Glyphs(), plainLines));
    }

    const int fd = ::open((load.folder / "gathered.fnt").c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    std::vector<std::string> lines;
    // Not a fatal assertion, so that the descriptor is closed even after a failure.
    EXPECT_TRUE(
        WriteFontGathered(fd, load.document.Header(), load.document.Glyphs(), lines, GetParam()));
    ::close(fd);
    EXPECT_EQ(ReadFileBytes(load.folder / "gathered.fnt"), font.bytes());
    EXPECT_EQ(lines, plainLines);
}

INSTANTIATE_TEST_SUITE_P(BatchBytes, GatheredWriteTest,
                         ::testing::Values(1, 7, 16, 4096, GatheredWriter::DefaultBatchBytes),
                         [](const ::testing::TestParamInfo<std::size_t>& row) {
                             return "Batch" + std::to_string(row.param);
                         });

TEST(GatheredWriteTest, WriteToAClosedDescriptorFailsWithItsReason) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    ::close(pipeEnds[1]);
    // The read end of a pipe is an open descriptor that cannot be written to, so write fails with
    // EBADF.
    const int reader = pipeEnds[0];
    std::vector<std::string> lines;
    // Cleared so that a value left from earlier cannot satisfy the check, which reads errno before
    // close can change it.
    errno = 0;
    EXPECT_FALSE(WriteFontGathered(reader, {2, 0, 0, 0, 0}, {{1, 1, 0, 0, {1, 2}}}, lines));
    EXPECT_EQ(errno, EBADF);
    ::close(reader);
}

} // namespace
} // namespace zarnik::testing
