/*
 * Loads font files from disk and checks three results together: the outcome returned, the document
 * left behind and the lines written to the structure log. Most files are built in memory as bytes
 * and loaded through LoadedBytes. The outcomes fall into groups: a file that cannot be opened or
 * is damaged leaves an empty document, while one that ends inside a glyph or holds too many glyphs
 * still loads what fits and reports the problem.
 */
#include "FontReader.hpp"
#include "LoadFixture.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zarnik::testing {
namespace {

TEST(FontLoadTest, TwoGlyphFontLoadsEveryFieldAndLogsItsLayout) {
    // The stored file must equal the font built in code, or the values and log expected below
    // would describe another font.
    ASSERT_EQ(ReadFileBytes(FontTestData("two-glyph.fnt")), TwoGlyphFont());

    FontDocument document;
    MemoryStructureLog log;
    EXPECT_EQ(document.LoadFont(FontTestData("two-glyph.fnt"), log), FileOutcome{});

    EXPECT_EQ(document.Header(), (FontHeader{2, 5, 0, 0, 0}));
    ASSERT_EQ(document.GlyphCount(), 2);
    // Five pixels take 3 bytes a row, so two rows give 6 pixel bytes; the last nibble of each row
    // is padding.
    EXPECT_EQ(document.Glyph(0), (GlyphRecord{5, 3, 1, 1, {0x0F, 0xFF, 0x00, 0xF8, 0x08, 0xF0}}));
    EXPECT_EQ(document.Glyph(1), (GlyphRecord{1, 1, 0, 2, {0xF0, 0x70}}));
    EXPECT_EQ(log.Lines(), ReadLines(FontTestData("two-glyph.load.log")));
}

// A file of exactly the 20 header bytes is complete, since the end of the file is also the end of
// the glyph list.
TEST(FontLoadTest, HeaderOnlyFileIsAFontWithoutGlyphs) {
    LoadedBytes load(FontBytes({16, 8, 0, 0, -3}).bytes());
    EXPECT_EQ(load.outcome, FileOutcome{});
    EXPECT_TRUE(load.document.HasHeader());
    EXPECT_EQ(load.document.GlyphCount(), 0);
    EXPECT_EQ(load.log.Lines(), std::vector<std::string>{HeaderLine({16, 8, 0, 0, -3})});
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

TEST(FontLoadTest, LoadingAnotherFileReplacesTheWholeDocument) {
    LoadedBytes load(PatternFont(20, 4));
    ASSERT_TRUE(load.loaded);
    WriteFileBytes(load.folder / "empty.fnt", FontBytes({9, 0, 0, 0, 0}).bytes());
    // Loads into the document that already holds four glyphs, so any of them left over would show
    // in the count.
    ASSERT_TRUE(load.document.LoadFont(load.folder / "empty.fnt", load.log).Done());
    EXPECT_EQ(load.document.GlyphCount(), 0);
    EXPECT_EQ(load.document.Header().Height, 9);
}

// Names that cannot be read as a font file: each is refused at once, without waiting for a
// writer or reading a device, and leaves the document empty and the log as it was.
struct UnopenableCase {
    const char* name;
    // Makes the thing to read in the folder and returns its path.
    std::filesystem::path (*make)(const ScratchFolder& folder);
    FileOutcome outcome;
    // GoogleTest finds this by argument lookup and prints the row by its name instead of dumping
    // its bytes.
    friend void PrintTo(const UnopenableCase& row, std::ostream* out) { *out << row.name; }
};

class UnopenableFileTest : public ::testing::TestWithParam<UnopenableCase> {};

TEST_P(UnopenableFileTest, IsRefusedAtOnceWithWhatItIs) {
    ScratchFolder folder;
    const std::filesystem::path path = GetParam().make(folder);
    FontDocument document;
    MemoryStructureLog log;
    // With a line already in the log, the test can tell a log left alone from one that was cleared
    // or added to.
    log.AppendLine("earlier line");
    EXPECT_EQ(document.LoadFont(path, log), GetParam().outcome);
    EXPECT_FALSE(document.HasHeader());
    EXPECT_EQ(document.GlyphCount(), 0);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"earlier line"});
}

// Opening a FIFO for reading normally blocks until a writer appears, and none ever does here, so a
// loader that waited would hang the test.
std::filesystem::path MakeFifo(const ScratchFolder& folder) {
    const auto path = folder / "fifo.fnt";
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
}

std::filesystem::path MakeSocket(const ScratchFolder& folder) {
    const auto path = folder / "socket.fnt";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A socket path has to fit the small fixed array with its terminator. The copy below leaves
    // the last byte alone, and the zeroed struct supplies the terminating null.
    EXPECT_LT(path.native().size(), sizeof address.sun_path);
    path.native().copy(address.sun_path, sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding is what creates the file; it stays in the folder after the descriptor is closed.
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    return path;
}

// Reading this device never reaches an end. The link also shows that the type reported is that of
// the target, not of the link.
std::filesystem::path MakeLinkToDevice(const ScratchFolder& folder) {
    const auto path = folder / "zero.fnt";
    std::filesystem::create_symlink("/dev/zero", path);
    return path;
}

// The two links point at each other by relative name, so resolving either one ends in ELOOP.
std::filesystem::path MakeLinkLoop(const ScratchFolder& folder) {
    std::filesystem::create_symlink("b.fnt", folder / "a.fnt");
    std::filesystem::create_symlink("a.fnt", folder / "b.fnt");
    return folder / "a.fnt";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, UnopenableFileTest,
    ::testing::Values(
        UnopenableCase{"MissingFolder",
                       [](const ScratchFolder& folder) { return folder / "missing" / "font.fnt"; },
                       FileOutcome::SystemError(FileOutcomeCode::CannotOpen, ENOENT)},
        UnopenableCase{"Folder", [](const ScratchFolder& folder) { return folder.path(); },
                       FileOutcome::NotRegular(FileType::Directory)},
        UnopenableCase{"Fifo", MakeFifo, FileOutcome::NotRegular(FileType::Fifo)},
        UnopenableCase{"Socket", MakeSocket, FileOutcome::NotRegular(FileType::Socket)},
        UnopenableCase{"CharacterDevice", MakeLinkToDevice,
                       FileOutcome::NotRegular(FileType::CharacterDevice)},
        UnopenableCase{"SymbolicLinkLoop", MakeLinkLoop,
                       FileOutcome::SystemError(FileOutcomeCode::CannotOpen, ELOOP)}),
    CaseName{});

// The bytes are the whole file, and the outcome is compared in full, including the glyph number
// and the offending value where there is one.
struct DamagedCase {
    const char* name;
    Bytes bytes;
    FileOutcome outcome;
    friend void PrintTo(const DamagedCase& row, std::ostream* out) { *out << row.name; }
};

class DamagedFileTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFileTest, IsRefusedWithItsReasonAndLeavesNothingBehind) {
    LoadedBytes load(GetParam().bytes);
    EXPECT_EQ(load.outcome, GetParam().outcome);
    EXPECT_FALSE(load.loaded);
    EXPECT_FALSE(load.document.HasHeader());
    EXPECT_EQ(load.document.GlyphCount(), 0);
    EXPECT_TRUE(load.log.Lines().empty());
}

// Used here to shorten; a size above the current one would append zeros instead.
Bytes Truncate(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Glyphs are numbered from 1 in an outcome, and 0 stands for the header. The negative byte width
// is in glyph 2, after a sound first glyph, yet nothing of the file is kept. In the last case
// 0x10000 rows of 0x8000 bytes make 2147483648, one more than a signed 32-bit size can hold; the
// product is computed in 64 bits so that the expected value does not overflow itself.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"EmptyFile", {}, {FileOutcomeCode::ShorterThanHeader}},
        DamagedCase{
            "HeaderCutShort", Truncate(TwoGlyphFont(), 19), {FileOutcomeCode::ShorterThanHeader}},
        DamagedCase{"NegativeHeight", FontBytes({-2, 5, 0, 0, 0}).Glyph({1, 1, 0, 0, {}}).bytes(),
                    FileOutcome::Damage(FileOutcomeCode::NegativeHeight, 0, -2)},
        DamagedCase{"NegativeWidthBytes",
                    FontBytes({2, 5, 0, 0, 0})
                        .Glyph({1, 1, 0, 0, {0x10, 0x20}})
                        .Glyph({4, -1, 0, 0, {}})
                        .bytes(),
                    FileOutcome::Damage(FileOutcomeCode::NegativeWidthBytes, 2, -1)},
        DamagedCase{"DataSizeBeyond32Bits",
                    FontBytes({0x10000, 5, 0, 0, 0}).Glyph({1, 0x8000, 0, 0, {}}).bytes(),
                    FileOutcome::Damage(FileOutcomeCode::DataSizeTooLarge, 1,
                                        std::int64_t{0x10000} * 0x8000)}),
    CaseName{});

// wholeGlyphs counts the glyphs that are complete before the cut.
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
    // The glyph blamed is the first incomplete one, so three whole glyphs give number 4.
    EXPECT_EQ(load.outcome, FileOutcome::Damage(FileOutcomeCode::EndsInsideGlyph, whole + 1, 0));
    ASSERT_TRUE(load.loaded);
    ASSERT_EQ(load.document.GlyphCount(), whole);
    for (int i = 0; i < whole; ++i) {
        // The arguments must stay the same as in ThreeGlyphs, which wrote these glyphs.
        EXPECT_EQ(load.document.Glyph(i), PatternGlyph(i + 1, 3, 2, 4));
    }
    // One line for the header and one for each whole glyph; the broken glyph is not logged.
    EXPECT_EQ(load.log.Lines().size(), static_cast<std::size_t>(1 + whole));
}

FontBytes ThreeGlyphs() {
    FontBytes font({4, 3, 0, 0, 0});
    for (int n = 1; n <= 3; ++n) {
        font.Glyph(PatternGlyph(n, 3, 2, 4));
    }
    return font;
}

// The first case has 7 of a record's 16 bytes. The second promises 2 * 4 = 8 pixel bytes and has
// 3. The third promises 2,000,000,000, which still fits in 32 bits, so it must be reported as a
// file that ends early and not as a size too large. The last has one byte after the header and
// loads as a font without glyphs.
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

// Two glyphs more than the table holds are dropped without failing the load, and they leave no
// line in the log: 1 + 223 = 224 lines.
TEST(FontLoadTest, MoreGlyphsThanSlotsLoadsTheFirst223AndSaysSo) {
    LoadedBytes load(PatternFont(225, 3));
    EXPECT_EQ(load.outcome, FileOutcome{FileOutcomeCode::MoreGlyphsThanSlots});
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(load.document.GlyphCount(), GlyphTableSlots);
    EXPECT_EQ(load.log.Lines().size(), 1U + GlyphTableSlots);
}

} // namespace
} // namespace zarnik::testing
