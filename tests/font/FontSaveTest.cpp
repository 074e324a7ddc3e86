#include "FontMessages.hpp"
#include "LoadFixture.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnik::testing {
namespace {

class RoundTripTest : public ::testing::TestWithParam<int> {};

TEST_P(RoundTripTest, SavingAnUneditedFontReproducesItByteForByte) {
    const int glyphCount = GetParam();
    const Bytes original = PatternFont(glyphCount, 5);
    LoadedBytes load(original);
    ASSERT_TRUE(load.loaded);
    ASSERT_EQ(load.document.GlyphCount(), glyphCount);

    ASSERT_TRUE(load.document.SaveFont(load.folder / "copy.fnt", load.log, load.messages));
    EXPECT_EQ(ReadFileBytes(load.folder / "copy.fnt"), original);
    EXPECT_TRUE(load.messages.shown.empty());

    // The save's lines repeat the load's offsets and sizes, numbered from 0 instead of 1.
    const auto& lines = load.log.Lines();
    ASSERT_EQ(lines.size(), 2U * (1U + static_cast<std::size_t>(glyphCount)));
    EXPECT_EQ(lines[static_cast<std::size_t>(glyphCount) + 1], lines[0]);
    for (int i = 0; i < glyphCount; ++i) {
        const std::string& loaded = lines[static_cast<std::size_t>(i) + 1];
        const std::string& saved = lines[static_cast<std::size_t>(glyphCount + i) + 2];
        const std::string loadedNumber = "Символ[" + std::to_string(i + 1) + "]";
        const std::string savedNumber = "Символ[" + std::to_string(i) + "]";
        ASSERT_EQ(loaded.substr(0, loadedNumber.size()), loadedNumber);
        ASSERT_EQ(saved.substr(0, savedNumber.size()), savedNumber);
        EXPECT_EQ(loaded.substr(loadedNumber.size()), saved.substr(savedNumber.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(GlyphCounts, RoundTripTest, ::testing::Values(0, 1, 20, 223),
                         [](const ::testing::TestParamInfo<int>& row) { return std::to_string(row.param) + "Glyphs"; });

TEST(FontSaveTest, WorkedExampleSaveAppendsItsLinesAfterTheLoad) {
    FontDocument document;
    MemoryStructureLog log;
    RecordingMessages messages;
    ASSERT_TRUE(document.LoadFont(FontTestData("worked-example.fnt"), log, messages));
    ScratchFolder folder;
    ASSERT_TRUE(document.SaveFont(folder / "saved.fnt", log, messages));
    ASSERT_TRUE(document.SaveFont(folder / "again.fnt", log, messages));

    std::vector<std::string> expected = ReadLines(FontTestData("worked-example.load.log"));
    for (int save = 0; save < 2; ++save) {
        for (const std::string& line : ReadLines(FontTestData("worked-example.save.log"))) {
            expected.push_back(line);
        }
    }
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_EQ(ReadFileBytes(folder / "saved.fnt"), WorkedExampleFont());
}

TEST(FontSaveTest, EmptyPathDoesNothing) {
    LoadedBytes load(WorkedExampleFont());
    const auto linesBefore = load.log.Lines();
    EXPECT_FALSE(load.document.SaveFont("", load.log, load.messages));
    EXPECT_EQ(load.log.Lines(), linesBefore);
    EXPECT_TRUE(load.messages.shown.empty());
}

TEST(FontSaveTest, MissingFolderShowsTheOpenFailureAndCreatesNothing) {
    LoadedBytes load(WorkedExampleFont());
    const auto linesBefore = load.log.Lines();
    EXPECT_FALSE(load.document.SaveFont(load.folder / "missing" / "font.fnt", load.log,
                                        load.messages));
    EXPECT_FALSE(std::filesystem::exists(load.folder / "missing"));
    EXPECT_EQ(load.log.Lines(), linesBefore);
    EXPECT_EQ(load.messages.shown,
              (std::vector<ShownMessage>{{"Невозможно открыть файл для сохранения!",
                                          "Ошибка при сохранении файла"}}));
}

TEST(FontSaveTest, OverwriteKeepsThePermissionBitsAndLeavesNoTemporaryFile) {
    LoadedBytes load(WorkedExampleFont());
    const auto target = load.folder / "target.fnt";
    WriteFileBytes(target, {1, 2, 3});
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

    ASSERT_TRUE(load.document.SaveFont(target, load.log, load.messages));
    EXPECT_EQ(ReadFileBytes(target), WorkedExampleFont());
    struct stat saved {};
    ASSERT_EQ(::stat(target.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0640U);
    EXPECT_EQ(load.folder.Entries(), (std::vector<std::string>{"font.fnt", "target.fnt"}));
}

TEST(FontSaveTest, SymbolicLinkIsFollowedNotReplaced) {
    LoadedBytes load(WorkedExampleFont());
    std::filesystem::create_directory(load.folder / "real");
    WriteFileBytes(load.folder / "real" / "font.fnt", {1, 2, 3});
    std::filesystem::create_symlink("real/font.fnt", load.folder / "link.fnt");

    ASSERT_TRUE(load.document.SaveFont(load.folder / "link.fnt", load.log, load.messages));
    EXPECT_TRUE(std::filesystem::is_symlink(load.folder / "link.fnt"));
    EXPECT_EQ(ReadFileBytes(load.folder / "real" / "font.fnt"), WorkedExampleFont());
}

TEST(FontSaveTest, ReadOnlyFileIsNotReplaced) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write any file";
    }
    LoadedBytes load(WorkedExampleFont());
    const auto target = load.folder / "locked.fnt";
    WriteFileBytes(target, {1, 2, 3});
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    EXPECT_FALSE(load.document.SaveFont(target, load.log, load.messages));
    EXPECT_EQ(ReadFileBytes(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(load.messages.shown[0].text, "Невозможно открыть файл для сохранения!");
}

// What a failed write must leave: the old file as it was, no temporary file, no log lines.
void ExpectFailedSaveLeftNoTrace(const LoadedBytes& load, const std::filesystem::path& target,
                                 const Bytes& oldContents, const std::vector<std::string>& before,
                                 int error) {
    EXPECT_EQ(ReadFileBytes(target), oldContents);
    EXPECT_EQ(load.log.Lines(), before);
    EXPECT_EQ(load.messages.shown, (std::vector<ShownMessage>{{texts::NotSaved(error),
                                                               "Ошибка при сохранении файла"}}));
}

TEST(FontSaveTest, WriteBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
    LoadedBytes load(PatternFont(100, 40));
    const auto target = load.folder / "target.fnt";
    const Bytes oldContents = WorkedExampleFont();
    WriteFileBytes(target, oldContents);
    const auto before = load.log.Lines();

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = load.document.SaveFont(target, load.log, load.messages);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    ExpectFailedSaveLeftNoTrace(load, target, oldContents, before, EFBIG);
    EXPECT_EQ(load.folder.Entries(), (std::vector<std::string>{"font.fnt", "target.fnt"}));
}

// A real file system that fills up. Mounting needs the right to mount; elsewhere it is skipped.
class FullFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, "size=256k") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here";
        }
        mounted = true;
    }
    void TearDown() override {
        if (mounted) {
            ::umount(mountPoint.path().c_str());
        }
    }
    ScratchFolder mountPoint;
    bool mounted = false;
};

TEST_F(FullFileSystemTest, SaveOntoAFullDiskFailsAndKeepsTheOldFile) {
    FontBytes large({256, 400, 0, 0, 0});
    for (int n = 1; n <= 8; ++n) {
        large.Glyph(PatternGlyph(n, 400, 200, 256));
    }
    LoadedBytes load(large.bytes());
    ASSERT_GT(ReadFileBytes(load.folder / "font.fnt").size(), 256U * 1024U);
    const auto target = mountPoint / "target.fnt";
    const Bytes oldContents = PatternFont(10, 8);
    WriteFileBytes(target, oldContents);
    const auto before = load.log.Lines();

    EXPECT_FALSE(load.document.SaveFont(target, load.log, load.messages));
    ExpectFailedSaveLeftNoTrace(load, target, oldContents, before, ENOSPC);
    EXPECT_EQ(mountPoint.Entries(), std::vector<std::string>{"target.fnt"});
}

} // namespace
} // namespace zarnik::testing
