/*
 * Saves fonts to real files in scratch folders and checks the bytes on disk, the returned
 * FileOutcome, the log lines and the names left in the folder. A typical test loads a font through
 * LoadedBytes, which supplies the document, its log and a folder holding font.fnt, notes the
 * state, saves, and compares. The refusal and failure tests expect the state from before the save.
 * The signal tests call SaveFileAtomically directly with a callback that raises the signal in the
 * middle of writing. Tests that change process-wide state, such as limits and signal handlers, put
 * it back before checking results.
 */
#include "AtomicFileSave.hpp"
#include "LoadFixture.hpp"
#include "Unprivileged.hpp"

#include "CaseName.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <pwd.h>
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

    ASSERT_EQ(load.document.SaveFont(load.folder / "copy.fnt", load.log), FileOutcome{});
    EXPECT_EQ(ReadFileBytes(load.folder / "copy.fnt"), original);

    // The save's lines repeat the load's offsets and sizes, numbered from 0 instead of 1.
    const auto& lines = load.log.Lines();
    // One line for the header and one for each glyph, written by the load and again by the save:
    // 20 glyphs give 2 * (1 + 20) = 42 lines.
    ASSERT_EQ(lines.size(), 2U * (1U + static_cast<std::size_t>(glyphCount)));
    EXPECT_EQ(lines[static_cast<std::size_t>(glyphCount) + 1], lines[0]);
    for (int i = 0; i < glyphCount; ++i) {
        const std::string& loaded = lines[static_cast<std::size_t>(i) + 1];
        // The save's block starts at index glyphCount + 1 with its header line, so its glyph i is
        // one further on. With 20 glyphs, glyph 0 is lines[1] from the load and lines[22] from the
        // save.
        const std::string& saved = lines[static_cast<std::size_t>(glyphCount + i) + 2];
        const std::string loadedNumber = "Символ[" + std::to_string(i + 1) + "]";
        const std::string savedNumber = "Символ[" + std::to_string(i) + "]";
        // Checking the prefix before cutting it off also guarantees that the line is long enough
        // for substr. The two prefixes can differ in length, as with [10] and [9] at i = 9, so
        // each line is cut by its own.
        ASSERT_EQ(loaded.substr(0, loadedNumber.size()), loadedNumber);
        ASSERT_EQ(saved.substr(0, savedNumber.size()), savedNumber);
        EXPECT_EQ(loaded.substr(loadedNumber.size()), saved.substr(savedNumber.size()));
    }
}

// 0 covers a font that is a header alone, where the loop over glyphs never runs. The suffix
// function turns the count into a readable test name such as 20Glyphs.
INSTANTIATE_TEST_SUITE_P(GlyphCounts, RoundTripTest, ::testing::Values(0, 1, 20, 223),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return std::to_string(row.param) + "Glyphs";
                         });

TEST(FontSaveTest, TwoGlyphSaveAppendsItsLinesAfterTheLoad) {
    FontDocument document;
    MemoryStructureLog log;
    ASSERT_TRUE(document.LoadFont(FontTestData("two-glyph.fnt"), log).Done());
    ScratchFolder folder;
    ASSERT_TRUE(document.SaveFont(folder / "saved.fnt", log).Done());
    ASSERT_TRUE(document.SaveFont(folder / "again.fnt", log).Done());

    std::vector<std::string> expected = ReadLines(FontTestData("two-glyph.load.log"));
    // Both saves must append the same block: the second neither clears the log nor carries on the
    // numbering of the first.
    for (int save = 0; save < 2; ++save) {
        for (const std::string& line : ReadLines(FontTestData("two-glyph.save.log"))) {
            expected.push_back(line);
        }
    }
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_EQ(ReadFileBytes(folder / "saved.fnt"), TwoGlyphFont());
}

TEST(FontSaveTest, EmptyPathDoesNothing) {
    LoadedBytes load(TwoGlyphFont());
    // Plain auto makes a copy here. A reference into the log would compare the log with itself and
    // could not show an added line.
    const auto linesBefore = load.log.Lines();
    EXPECT_EQ(load.document.SaveFont("", load.log), FileOutcome{FileOutcomeCode::NoFileName});
    EXPECT_EQ(load.log.Lines(), linesBefore);
}

// Targets that cannot be opened for writing: each is refused with the reason, nothing is written
// or logged, and what stood under the name (a folder, a FIFO, links) is left as it was.
struct UnwritableCase {
    const char* name;
    // Makes the target in the folder and returns its path.
    std::filesystem::path (*make)(const ScratchFolder& folder);
    // Compared as a whole, so the system's error number or the file type has to match, not just
    // the fact of a refusal.
    FileOutcome outcome;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const UnwritableCase& row, std::ostream* out) { *out << row.name; }
};

class UnwritableTargetTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableTargetTest, IsRefusedWithTheReasonAndLeftAsItWas) {
    LoadedBytes load(TwoGlyphFont());
    const auto linesBefore = load.log.Lines();
    const std::filesystem::path target = GetParam().make(load.folder);
    // Taken after make has run, so that the folder, FIFO or links it creates count as part of the
    // state to be kept.
    const auto entriesBefore = load.folder.Entries();
    EXPECT_EQ(load.document.SaveFont(target, load.log), GetParam().outcome);
    EXPECT_EQ(load.log.Lines(), linesBefore);
    EXPECT_EQ(load.folder.Entries(), entriesBefore);
}

// Each link's text is relative and so is resolved in the folder that holds it: a.fnt leads to
// b.fnt, which leads back to a.fnt. Following either one ends in ELOOP.
std::filesystem::path LinkLoop(const ScratchFolder& folder) {
    std::filesystem::create_symlink("b.fnt", folder / "a.fnt");
    std::filesystem::create_symlink("a.fnt", folder / "b.fnt");
    return folder / "a.fnt";
}

// Two kinds of refusal are expected. A path that cannot be resolved gives CannotOpen with the
// system's error number, while a path that leads to something other than a regular file gives
// NotRegular with the type found there.
INSTANTIATE_TEST_SUITE_P(
    Refusals, UnwritableTargetTest,
    ::testing::Values(
        UnwritableCase{"MissingFolder",
                       [](const ScratchFolder& folder) { return folder / "missing" / "font.fnt"; },
                       FileOutcome::SystemError(FileOutcomeCode::CannotOpen, ENOENT)},
        UnwritableCase{"Folder",
                       [](const ScratchFolder& folder) {
                           std::filesystem::create_directory(folder / "folder.fnt");
                           return folder / "folder.fnt";
                       },
                       FileOutcome::NotRegular(FileType::Directory)},
        UnwritableCase{"Fifo",
                       [](const ScratchFolder& folder) {
                           // EXPECT_EQ rather than ASSERT_EQ, because a fatal assertion returns
                           // without a value and this lambda must return a path. An ordinary open
                           // of a FIFO for writing waits for a reader, so a save that opened it
                           // that way would hang here.
                           EXPECT_EQ(::mkfifo((folder / "fifo.fnt").c_str(), 0600), 0);
                           return folder / "fifo.fnt";
                       },
                       FileOutcome::NotRegular(FileType::Fifo)},
        UnwritableCase{"Device",
                       [](const ScratchFolder&) { return std::filesystem::path("/dev/null"); },
                       FileOutcome::NotRegular(FileType::CharacterDevice)},
        UnwritableCase{"SymbolicLinkLoop", LinkLoop,
                       FileOutcome::SystemError(FileOutcomeCode::CannotOpen, ELOOP)}),
    CaseName{});

TEST(FontSaveTest, NameOfTheLongestLengthIsSaved) {
    LoadedBytes load(TwoGlyphFont());
    // 251 letters and the 4 of ".fnt" make 255 bytes, the longest file name common Linux file
    // systems take. A temporary name made by adding to the target's name would be too long.
    const std::string name = std::string(251, 'n') + ".fnt";
    ASSERT_TRUE(load.document.SaveFont(load.folder / name, load.log).Done());
    EXPECT_EQ(ReadFileBytes(load.folder / name), TwoGlyphFont());
    EXPECT_EQ(load.folder.Entries(), (std::vector<std::string>{"font.fnt", name}));
}

TEST(FontSaveTest, SymbolicLinkLoopKeepsBothLinks) {
    LoadedBytes load(TwoGlyphFont());
    const auto target = LinkLoop(load.folder);
    EXPECT_FALSE(load.document.SaveFont(target, load.log).Done());
    // Entries are compared by name alone, so a regular file put in the place of a link would go
    // unnoticed there. read_symlink throws for anything that is not a link, and otherwise gives
    // its unresolved text.
    EXPECT_EQ(std::filesystem::read_symlink(load.folder / "a.fnt"), "b.fnt");
    EXPECT_EQ(std::filesystem::read_symlink(load.folder / "b.fnt"), "a.fnt");
}

TEST(FontSaveTest, OverwriteKeepsThePermissionBitsAndLeavesNoTemporaryFile) {
    LoadedBytes load(TwoGlyphFont());
    const auto target = load.folder / "target.fnt";
    WriteFileBytes(target, {1, 2, 3});
    // Set explicitly after the file exists, since the mode given at creation is reduced by the
    // umask. 0640 also differs from the 0600 of a typical temporary file, so the bits must have
    // been carried over.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

    ASSERT_TRUE(load.document.SaveFont(target, load.log).Done());
    EXPECT_EQ(ReadFileBytes(target), TwoGlyphFont());
    struct stat saved {};
    ASSERT_EQ(::stat(target.c_str(), &saved), 0);
    // The mask drops the file type from st_mode but keeps the set-user-ID, set-group-ID and sticky
    // bits, so none of those may appear either.
    EXPECT_EQ(saved.st_mode & 07777, 0640U);
    EXPECT_EQ(load.folder.Entries(), (std::vector<std::string>{"font.fnt", "target.fnt"}));
}

TEST(FontSaveTest, SymbolicLinkIsFollowedNotReplaced) {
    LoadedBytes load(TwoGlyphFont());
    std::filesystem::create_directory(load.folder / "real");
    WriteFileBytes(load.folder / "real" / "font.fnt", {1, 2, 3});
    std::filesystem::create_symlink("real/font.fnt", load.folder / "link.fnt");

    ASSERT_TRUE(load.document.SaveFont(load.folder / "link.fnt", load.log).Done());
    // Renaming a new file onto link.fnt would replace the link itself and leave the old three
    // bytes in real/font.fnt. This check and the next one together rule that out.
    EXPECT_TRUE(std::filesystem::is_symlink(load.folder / "link.fnt"));
    EXPECT_EQ(ReadFileBytes(load.folder / "real" / "font.fnt"), TwoGlyphFont());
}

TEST(FontSaveTest, OverwriteKeepsTheOwnerAndGroupWhereThatIsAllowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    // The entry lies in storage owned by the C library, so it is not freed. It is null where the
    // system has no such account.
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    LoadedBytes load(TwoGlyphFont());
    const auto target = load.folder / "theirs.fnt";
    WriteFileBytes(target, {1, 2, 3});
    ASSERT_EQ(::chown(target.c_str(), nobody->pw_uid, nobody->pw_gid), 0);

    ASSERT_TRUE(load.document.SaveFont(target, load.log).Done());
    struct stat saved {};
    ASSERT_EQ(::stat(target.c_str(), &saved), 0);
    // The process runs as root here, so a newly created file would belong to root unless the save
    // handed it to the old owner.
    EXPECT_EQ(saved.st_uid, nobody->pw_uid);
    EXPECT_EQ(saved.st_gid, nobody->pw_gid);
}

// What the file system forbids a user: each is refused with the system's reason and changes
// nothing. Run as an unprivileged user, since root may write anywhere.
struct ForbiddenCase {
    const char* name;
    // Makes what forbids the save and returns the target's path.
    std::filesystem::path (*make)(const ScratchFolder& folder);
    friend void PrintTo(const ForbiddenCase& row, std::ostream* out) { *out << row.name; }
};

class ForbiddenSaveTest : public ::testing::TestWithParam<ForbiddenCase> {};

TEST_P(ForbiddenSaveTest, IsRefusedAndChangesNothing) {
    LoadedBytes load(TwoGlyphFont());
    // Made before the switch of user, while the test still has its own rights to create files and
    // change their modes.
    const std::filesystem::path target = GetParam().make(load.folder);
    AsUnprivilegedUser(load.folder, [&] {
        const auto entriesBefore = load.folder.Entries();
        const auto linesBefore = load.log.Lines();
        EXPECT_EQ(load.document.SaveFont(target, load.log),
                  FileOutcome::SystemError(FileOutcomeCode::CannotOpen, EACCES));
        EXPECT_EQ(load.folder.Entries(), entriesBefore);
        EXPECT_EQ(load.log.Lines(), linesBefore);
        // Holds for the read-only file, whose three bytes must survive. In the read-only folder
        // the target should not exist; had the save created it, the contents would differ from
        // these bytes and the check would fail.
        if (std::filesystem::exists(target)) {
            EXPECT_EQ(ReadFileBytes(target), (Bytes{1, 2, 3}));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Permissions, ForbiddenSaveTest,
    ::testing::Values(ForbiddenCase{"ReadOnlyFileIsNotReplaced",
                                    [](const ScratchFolder& folder) {
                                        WriteFileBytes(folder / "locked.fnt", {1, 2, 3});
                                        // Renaming over a file needs rights on its folder, not on
                                        // the file. A save that replaces files by renaming must
                                        // therefore look at the target's own write permission to
                                        // refuse this one.
                                        EXPECT_EQ(::chmod((folder / "locked.fnt").c_str(), 0444),
                                                  0);
                                        return folder / "locked.fnt";
                                    }},
                      ForbiddenCase{"ReadOnlyFolderGetsNoFile",
                                    [](const ScratchFolder& folder) {
                                        std::filesystem::create_directory(folder / "locked");
                                        // 0555 still lets the user enter and list the folder, but
                                        // not create a file in it.
                                        EXPECT_EQ(::chmod((folder / "locked").c_str(), 0555), 0);
                                        return folder / "locked" / "new.fnt";
                                    }}),
    CaseName{});

TEST(FontLoadPermissionTest, UnreadableFileIsRefusedWithTheReason) {
    LoadedBytes load(TwoGlyphFont());
    // Only now, because LoadedBytes has to read the file itself first.
    ASSERT_EQ(::chmod((load.folder / "font.fnt").c_str(), 0), 0);
    AsUnprivilegedUser(load.folder, [&] {
        FontDocument document;
        MemoryStructureLog log;
        EXPECT_EQ(document.LoadFont(load.folder / "font.fnt", log),
                  FileOutcome::SystemError(FileOutcomeCode::CannotOpen, EACCES));
        EXPECT_TRUE(log.Lines().empty());
    });
}

// What a failed write must leave: the old file as it was, no temporary file, no log lines.
void ExpectFailedSaveLeftNoTrace(const LoadedBytes& load, const FileOutcome& outcome,
                                 const std::filesystem::path& target, const Bytes& oldContents,
                                 const std::vector<std::string>& before, int error) {
    // The names in the folder are left to the callers, because the target may lie outside
    // load.folder, as it does on the mounted file system.
    EXPECT_EQ(ReadFileBytes(target), oldContents);
    EXPECT_EQ(load.log.Lines(), before);
    EXPECT_EQ(outcome, FileOutcome::SystemError(FileOutcomeCode::WriteFailed, error));
}

TEST(FontSaveTest, WriteBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
    LoadedBytes load(PatternFont(100, 40));
    const auto target = load.folder / "target.fnt";
    const Bytes oldContents = TwoGlyphFont();
    WriteFileBytes(target, oldContents);
    const auto before = load.log.Lines();

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so even an unprivileged process can
    // raise the soft one again afterwards.
    small.rlim_cur = 4096;
    // SIGXFSZ keeps its default action, which ends the process, unless the save ignores it.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Nothing that could return early stands between the two setrlimit calls, and the checks wait
    // until the limit is back, since it applies to every file the process writes.
    const FileOutcome outcome = load.document.SaveFont(target, load.log);
    ::setrlimit(RLIMIT_FSIZE, &saved);

    ExpectFailedSaveLeftNoTrace(load, outcome, target, oldContents, before, EFBIG);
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
    // Runs even when SetUp skipped the test, hence the flag. It also runs before the members are
    // destroyed, so the folder is no longer a mount point when ScratchFolder goes.
    void TearDown() override {
        if (mounted) {
            ::umount(mountPoint.path().c_str());
        }
    }
    ScratchFolder mountPoint;
    bool mounted = false;
};

TEST_F(FullFileSystemTest, SaveOntoAFullDiskFailsAndKeepsTheOldFile) {
    // Each glyph has 256 rows of 200 bytes, two pixels to a byte, which is 51200 bytes. Eight of
    // them make 409600, well over the 262144 bytes of the mounted file system.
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

    const FileOutcome outcome = load.document.SaveFont(target, load.log);
    ExpectFailedSaveLeftNoTrace(load, outcome, target, oldContents, before, ENOSPC);
    EXPECT_EQ(mountPoint.Entries(), std::vector<std::string>{"target.fnt"});
}

// A save ended by a signal halfway through its writing: the process ends by that signal, the
// temporary file is gone and the old file is as it was.
class InterruptedSaveTest : public ::testing::TestWithParam<int> {};

TEST_P(InterruptedSaveTest, RemovesTheTemporaryFileAndEndsByTheSignal) {
    // Forked without running the test again, so that the child saves into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    const int signal = GetParam();
    ScratchFolder folder;
    const auto target = folder / "target.fnt";
    WriteFileBytes(target, {1, 2, 3});
    // The block runs in a forked child while the parent waits. The child first restores the
    // default action, as an ignored signal would be inherited. Neither death by a signal nor
    // std::exit runs the destructor of the local folder, so it is still there for the parent to
    // inspect.
    EXPECT_EXIT(
        {
            std::signal(signal, SIG_DFL);
            SaveFileAtomically(target, [signal](std::FILE* stream) {
                std::fputs("half of it", stream);
                // Pushes the text out of the stream's buffer, so that the temporary file really
                // holds half-written contents when the signal arrives.
                std::fflush(stream);
                std::raise(signal);
                // Reached only if the signal did not end the process. The child then exits with 0,
                // which KilledBySignal does not accept.
                return true;
            });
            std::exit(0);
        },
        ::testing::KilledBySignal(signal), "");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"target.fnt"});
    EXPECT_EQ(ReadFileBytes(target), (Bytes{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedSaveTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return std::string(sigabbrev_np(row.param));
                         });

TEST(InterruptedSaveTest, SignalIgnoredBeforeTheSaveStaysIgnored) {
    ScratchFolder folder;
    const auto previous = std::signal(SIGHUP, SIG_IGN);
    const FileOutcome outcome = SaveFileAtomically(folder / "target.fnt", [](std::FILE* stream) {
        // With SIGHUP ignored, as under nohup, raise simply returns. A save that installed its own
        // handler regardless would be cut off here.
        std::raise(SIGHUP);
        return std::fputs("all of it", stream) >= 0;
    });
    std::signal(SIGHUP, previous);
    EXPECT_EQ(outcome, FileOutcome{});
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"target.fnt"});
}

// A program that handles the signal itself, as the editor does to keep its changes, gets it while
// the save goes on to write the whole file.
volatile std::sig_atomic_t handledSignal = 0;

// Only stores to a volatile sig_atomic_t, one of the few things a signal handler may portably do.
extern "C" void RecordSignal(int signal) {
    handledSignal = signal;
}

TEST(InterruptedSaveTest, SignalHandledByTheProgramLetsTheSaveFinish) {
    ScratchFolder folder;
    handledSignal = 0;
    const auto previous = std::signal(SIGTERM, RecordSignal);
    const FileOutcome outcome = SaveFileAtomically(folder / "target.fnt", [](std::FILE* stream) {
        std::raise(SIGTERM);
        return std::fputs("all of it", stream) >= 0;
    });
    // std::signal returns the handler it replaces, so this both restores the earlier one and shows
    // which was in force after the save. It must be RecordSignal again.
    const auto during = std::signal(SIGTERM, previous);
    EXPECT_EQ(handledSignal, SIGTERM);
    EXPECT_EQ(during, RecordSignal);
    EXPECT_EQ(outcome, FileOutcome{});
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"target.fnt"});
    EXPECT_EQ(ReadFileBytes(folder / "target.fnt"),
              (Bytes{'a', 'l', 'l', ' ', 'o', 'f', ' ', 'i', 't'}));
}

} // namespace
} // namespace zarnik::testing
