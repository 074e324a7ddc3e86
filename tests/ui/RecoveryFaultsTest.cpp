// The recovery scheduler and store against what goes wrong: writes that fail, claims taken over,
// links, FIFOs and oversized files in the recovery folder, and temporaries left by a killed editor.

#include "FontBytes.hpp"
#include "MemoStructureLog.hpp"
#include "RecoveryNote.hpp"
#include "RecoveryScheduler.hpp"
#include "RecoveryStore.hpp"
#include "UserFolders.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <memory>
#include <new>

#include <sys/stat.h>
#include <unistd.h>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// Encodes the Qt path as Qt itself does for the file system, so that std::filesystem and the POSIX
// calls below reach the same file that Qt opens, also when the path has letters outside ASCII.
std::filesystem::path Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Takes the scheduler's messages in place of a window. Only the text is kept; the second string is
// dropped. Entries stay in the order shown, so the size tells how often a failure was told.
class RecordedMessages final : public MessageSink {
public:
    void ShowMessage(const std::string& text, const std::string&) override {
        shown.push_back(text);
    }
    std::vector<std::string> shown;
};

// Fails the next `failures` writes with a full disk, or by running out of memory, then writes
// into the store; counts them all.
struct FaultyWriter {
    // Atomic, so that a test may set and read these while a write runs on another thread.
    std::atomic<int> failures{0};
    std::atomic<bool> outOfMemory{false};
    std::atomic<int> calls{0};

    // The function returned holds a pointer to this object, not a copy of it: a test changes the
    // faults by setting the fields later, and the object has to outlive whatever keeps the
    // function.
    ui::RecoveryWriter Writer() {
        return [this](const ui::RecoveryStore& store, const QString& id,
                      const FontDocument& document, const QString& originalPath, const QString& map,
                      const QDateTime& time) -> std::optional<std::string> {
            // Counted before the fault is chosen, so a failed write counts as well: with two
            // failures the first success is call 3.
            ++calls;
            if (failures > 0) {
                --failures;
                if (outOfMemory) {
                    // Thrown, not returned, so that the exception's way through the scheduler is
                    // tested and not just the error text's.
                    throw std::bad_alloc();
                }
                // The tests look for this text inside the message shown or returned, so it can't
                // change here alone.
                return std::string("No space left on device");
            }
            // The store takes the time before the map, the writer gets them the other way round.
            // An empty result means the copy was written.
            return store.Write(id, document, originalPath, time, map);
        };
    }
};

// LoadFont reads from a path, so the bytes go through a file in the scratch folder first. A
// failure ends the whole run with qFatal, because QVERIFY leaves by a bare return, which a
// function with a result can't use.
FontDocument LoadedFont(const Bytes& bytes, const QString& scratch) {
    const std::filesystem::path path = Local(scratch + QStringLiteral("/source.fnt"));
    WriteFileBytes(path, bytes);
    FontDocument document;
    MemoryStructureLog log;
    if (!document.LoadFont(path, log).Done()) {
        qFatal("the test font did not load");
    }
    return document;
}

// Gives the bytes the document's own saving produces, to be compared with a copy. The file lies
// beside the recovery folder, not inside it, so a store doesn't take it for an entry.
Bytes SavedBytes(const FontDocument& document, const QString& scratch) {
    const std::filesystem::path path = Local(scratch + QStringLiteral("/expected.fnt"));
    MemoryStructureLog log;
    if (!document.SaveFont(path, log).Done()) {
        qFatal("the expected font could not be written");
    }
    return ReadFileBytes(path);
}

// Can be polled while no copy exists yet: with the error code a missing file gives false instead
// of an exception, and the bytes are read only after that check has passed.
bool CopyHolds(const ui::RecoveryStore& store, const QString& id, const Bytes& expected) {
    const std::filesystem::path path = Local(store.FontPathOf(id));
    std::error_code failure;
    return std::filesystem::is_regular_file(path, failure) && ReadFileBytes(path) == expected;
}

// One scheduler over a two-glyph font in a recovery folder of its own, with short delays.
struct SchedulerBench {
    // The scheduler gets references and functions that point into this bench, and the source
    // function reads the document when it is called, so a late write takes the pixels of that
    // moment. The recovery folder isn't made here; that is left to the code under test.
    explicit SchedulerBench(const QString& folder)
        : scratch(folder), store(folder + QStringLiteral("/recovery")),
          document(LoadedFont(TwoGlyphFont(), folder)),
          scheduler(
              store,
              [this] {
                  return ui::RecoverySource{document, QStringLiteral("/fonts/a.fnt"), {}};
              },
              messages,
              ui::RecoveryTiming{std::chrono::milliseconds(10), std::chrono::milliseconds(30)},
              writer.Writer()) {}

    void Change() {
        // Sets the same pixel to 1, 2 and so on up to 15, then to 0 at the sixteenth call. Two
        // calls in a row thus differ, and the bytes of a copy tell which change it holds.
        std::vector<PixelChange> pixel{{0, 0, static_cast<std::uint8_t>(++strokes % 16)}};
        document.SetPixels(0, pixel);
        scheduler.Changed();
    }
    // Saves the document as it is now, so it has to be called after the last Change() whose result
    // is wanted.
    Bytes Current() const { return SavedBytes(document, scratch); }

    QString scratch;
    ui::RecoveryStore store;
    FontDocument document;
    RecordedMessages messages;
    FaultyWriter writer;
    // Declared after the store, document, messages and writer it uses: members are built in this
    // order and destroyed in reverse, so the scheduler goes while those still exist. Moving it up
    // would break both ends.
    ui::RecoveryScheduler scheduler;
    int strokes = 0;
};

void MakeFifo(const QString& path) {
    if (::mkfifo(Local(path).c_str(), 0600) != 0) {
        qFatal("no FIFO");
    }
}

// The target comes first, as in create_symlink. The target isn't opened, so a link to a device is
// as easy to make as one to a file; a failure throws.
void MakeLink(const QString& target, const QString& link) {
    std::filesystem::create_symlink(Local(target), Local(link));
}

} // namespace

class RecoveryFaultsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row. The new folder replaces the last one, whose
    // destructor removes it with its contents, so no row sees the files of another.
    void init() { scratch_ = std::make_unique<QTemporaryDir>(); }

    // A write that fails stays to be done, and the copy catches up with the document by the path
    // of each row; the failure is told once however many writes fail in a row.
    void aFailedWriteIsDoneAgain_data() {
        QTest::addColumn<int>("failures");
        // Picks the branch the test takes after the first failure. "timer" matches neither branch:
        // the test then only waits, and the next write has to come from the scheduler itself.
        QTest::addColumn<QString>("retry");
        QTest::addColumn<bool>("outOfMemory");
        QTest::newRow("fails once, a change retries") << 1 << "change" << false;
        QTest::newRow("fails once, the timer retries") << 1 << "timer" << false;
        QTest::newRow("fails twice, the timer retries") << 2 << "timer" << false;
        QTest::newRow("fails once, writing now retries") << 1 << "now" << false;
        QTest::newRow("out of memory once, the timer retries") << 1 << "timer" << true;
    }

    void aFailedWriteIsDoneAgain() {
        QFETCH(int, failures);
        QFETCH(QString, retry);
        QFETCH(bool, outOfMemory);
        SchedulerBench bench(scratch_->path());
        // The faults are set before the change, because the change starts the delay after which
        // the writer is called.
        bench.writer.failures = failures;
        bench.writer.outOfMemory = outOfMemory;
        bench.Change();
        QTRY_COMPARE_WITH_TIMEOUT(bench.writer.calls.load(), 1, 5000);
        // The waiting macros run the event loop, which lets the scheduler's timers fire and its
        // message arrive.
        QTRY_COMPARE_WITH_TIMEOUT(bench.messages.shown.size(), std::size_t{1}, 5000);
        QVERIFY(!bench.scheduler.CopyIsCurrent());
        if (retry == QStringLiteral("change")) {
            bench.Change();
        } else if (retry == QStringLiteral("now")) {
            // In this row the single fault is already used up, so this write gets through to the
            // store and must report success.
            QVERIFY(bench.scheduler.WriteNow());
        }
        // The id and the bytes are taken after the retry branch, as another Change() there alters
        // what the copy has to hold.
        const QString id = bench.scheduler.CopyId();
        const Bytes expected = bench.Current();
        QTRY_VERIFY_WITH_TIMEOUT(CopyHolds(bench.store, id, expected), 5000);
        // A wait of its own: the file can be in place shortly before the scheduler has taken note
        // that the write is done.
        QTRY_VERIFY_WITH_TIMEOUT(bench.scheduler.CopyIsCurrent(), 5000);
        // The failed writes and one good one: 1 + 1 = 2, or 2 + 1 = 3. A further write of an
        // unchanged document would fail here.
        QCOMPARE(bench.writer.calls.load(), failures + 1);
        // Still one message in the row with two failures, since the second follows the first
        // without a success between them.
        QCOMPARE(bench.messages.shown.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(bench.messages.shown.front())
                    .contains(outOfMemory ? QStringLiteral("недостаточно памяти")
                                          : QStringLiteral("No space left on device")));
    }

    // Before the end the failure comes back to the caller, which tells it and offers Save As,
    // and the changes stay to be written: none is shown as a box that would wait.
    void aWriteThatFailsAtTheEndIsReturned() {
        SchedulerBench bench(scratch_->path());
        // Far more faults than the test can use up, so each write fails until the number is set
        // back, whatever the scheduler retries on its own.
        bench.writer.failures = 1000;
        bench.Change();
        // Returns the failure's text, and nothing on success, the reverse of WriteNow(), where
        // true is success. No waiting macro stands between the change and this call, so the
        // delayed write doesn't get in first and show a message.
        const std::optional<std::string> failure = bench.scheduler.WriteBeforeEnd();
        QVERIFY(failure.has_value());
        QVERIFY(QString::fromStdString(*failure).contains(QStringLiteral("No space left")));
        QVERIFY(!bench.scheduler.CopyIsCurrent());
        QVERIFY(bench.messages.shown.empty());
        bench.writer.failures = 0;
        // No new change is made before this call: the one kept from the failed write is what gets
        // written.
        QVERIFY(!bench.scheduler.WriteBeforeEnd().has_value());
        QVERIFY(CopyHolds(bench.store, bench.scheduler.CopyId(), bench.Current()));
    }

    // A claim whose file was removed: the copy stays this editor's when no other claimed it,
    // and is left to the other one when it did, the document's changes going to a new copy.
    void aLostClaimIsTakenAgainOrTheCopyMoves_data() {
        // The flag also is the expected value of the comparisons in the test: the id changes, and
        // the first copy survives, exactly when another editor has claimed it.
        QTest::addColumn<bool>("takenByAnother");
        QTest::newRow("claim file removed") << false;
        QTest::newRow("claim taken by another editor") << true;
    }

    void aLostClaimIsTakenAgainOrTheCopyMoves() {
        QFETCH(bool, takenByAnother);
        SchedulerBench bench(scratch_->path());
        bench.Change();
        QVERIFY(bench.scheduler.WriteNow());
        const QString first = bench.scheduler.CopyId();
        // Taken between the two changes, so it has pixel value 1 where the later bytes have 2; the
        // checks below tell the two writes apart by that.
        const Bytes firstBytes = bench.Current();
        // Only the name goes. The scheduler still has its claim object, but another claim can now
        // make a file under the same name, which is how two editors come to want one copy.
        QVERIFY(QFile::remove(bench.store.Folder() + QLatin1Char('/') + first +
                              QStringLiteral(".lock")));
        // Declared outside the branch so that the other claim is held to the end of the test;
        // inside, it would be released before the second write.
        std::optional<ui::RecoveryClaim> other;
        if (takenByAnother) {
            other = bench.store.Claim(first);
            QVERIFY(other.has_value());
        }
        bench.Change();
        QVERIFY(bench.scheduler.WriteNow());
        const Bytes secondBytes = bench.Current();
        QCOMPARE(bench.scheduler.CopyId() != first, takenByAnother);
        QVERIFY(CopyHolds(bench.store, bench.scheduler.CopyId(), secondBytes));
        // With no other claim the second write went over the first copy, so the first bytes are
        // gone; with one, they have to be untouched.
        QCOMPARE(CopyHolds(bench.store, first, firstBytes), takenByAnother);

        // Saving deletes this editor's copy, never the one the other editor holds.
        bench.scheduler.Saved();
        QVERIFY(!QFile::exists(bench.store.FontPathOf(bench.scheduler.CopyId())));
        // In one row the first id still is this editor's copy and goes with the save; in the other
        // it belongs to the other claim and stays.
        QCOMPARE(QFile::exists(bench.store.FontPathOf(first)), takenByAnother);
    }

    // No font is written: a claim stands on its own, without a copy. Both attempts come from one
    // process, so claims also shut each other out there, which the tests that play two editors in
    // one program depend on.
    void aClaimHeldIsNotTakenTwice() {
        const ui::RecoveryStore store(scratch_->path());
        std::optional<ui::RecoveryClaim> held = store.Claim(QStringLiteral("copy"));
        QVERIFY(held.has_value());
        QVERIFY(!store.Claim(QStringLiteral("copy")).has_value());
        QVERIFY(store.ClaimedElsewhere(QStringLiteral("copy")));
        // Destroying the claim object is what releases it; there is no separate call.
        held.reset();
        QVERIFY(!store.ClaimedElsewhere(QStringLiteral("copy")));
    }

    // Links in place of a copy's files are replaced by the files written, and the files they
    // pointed to stay as they were.
    void linksInTheFolderAreReplacedNotFollowed() {
        const ui::RecoveryStore store(scratch_->filePath(QStringLiteral("recovery")));
        // Made by hand because the links have to be in place before the first write.
        QVERIFY(QDir().mkpath(store.Folder()));
        const QString victimFont = scratch_->filePath(QStringLiteral("victim.fnt"));
        const QString victimNote = scratch_->filePath(QStringLiteral("victim.json"));
        WriteFileBytes(Local(victimFont), Bytes{1, 2, 3});
        WriteFileBytes(Local(victimNote), Bytes{4, 5, 6});
        MakeLink(victimFont, store.FontPathOf(QStringLiteral("id")));
        MakeLink(victimNote, store.NotePathOf(QStringLiteral("id")));

        // A linked copy is still returned, with the problem filled in, and not passed over as if
        // nothing were there.
        const ui::RecoveryCopy linked = *store.Read(QStringLiteral("id"));
        QVERIFY(!linked.problem.isEmpty());

        const FontDocument document = LoadedFont(TwoGlyphFont(), scratch_->path());
        // The result is an optional error, so the negation checks for success.
        QVERIFY(!store.Write(QStringLiteral("id"), document, QStringLiteral("/a.fnt"),
                             QDateTime::currentDateTimeUtc()));
        QCOMPARE(ReadFileBytes(Local(victimFont)), (Bytes{1, 2, 3}));
        QCOMPARE(ReadFileBytes(Local(victimNote)), (Bytes{4, 5, 6}));
        for (const QString& path :
             {store.FontPathOf(QStringLiteral("id")), store.NotePathOf(QStringLiteral("id"))}) {
            // symlink_status looks at the entry itself. Asking by path alone would follow a link
            // left in place and find the victim, a regular file, so the check would pass wrongly.
            QVERIFY2(std::filesystem::is_regular_file(std::filesystem::symlink_status(Local(path))),
                     qPrintable(path));
        }
        QCOMPARE(ReadFileBytes(Local(store.FontPathOf(QStringLiteral("id")))), TwoGlyphFont());
    }

    // Entries no editor wrote are reported and kept, and the good copy beside them is offered.
    void hostileEntriesAreReportedAndKept_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("note a FIFO") << "fifo";
        QTest::newRow("note far too large") << "huge";
        QTest::newRow("note linked to /dev/zero") << "zero";
        QTest::newRow("note a link to a note") << "note link";
        QTest::newRow("font a link") << "font link";
    }

    void hostileEntriesAreReportedAndKept() {
        QFETCH(QString, entry);
        const ui::RecoveryStore store(scratch_->filePath(QStringLiteral("recovery")));
        const FontDocument document = LoadedFont(TwoGlyphFont(), scratch_->path());
        const QDateTime time = QDateTime::currentDateTimeUtc();
        // Both copies get the same time. The list must still put the good one first, although
        // "bad" comes before "good" by name.
        QVERIFY(!store.Write(QStringLiteral("good"), document, QStringLiteral("/g.fnt"), time));
        QVERIFY(!store.Write(QStringLiteral("bad"), document, QStringLiteral("/b.fnt"), time));
        const QString note = store.NotePathOf(QStringLiteral("bad"));
        const QString font = store.FontPathOf(QStringLiteral("bad"));
        const QString elsewhere = scratch_->filePath(QStringLiteral("elsewhere"));
        // The real note moves aside, which frees its name, and the font is copied. The link rows
        // point at these sound files, so that the link is the only thing wrong with the entry.
        QVERIFY(QFile::rename(note, elsewhere + QStringLiteral(".json")));
        QVERIFY(QFile::copy(font, elsewhere + QStringLiteral(".fnt")));
        if (entry == QStringLiteral("fifo")) {
            // Opening a FIFO for reading waits for a writer, and there is none: a store that
            // simply opened the note would hang here.
            MakeFifo(note);
        } else if (entry == QStringLiteral("huge")) {
            // Round brackets give 10,485,760 spaces; braces would make a list of two values.
            WriteFileBytes(Local(note), Bytes(10 * 1024 * 1024, ' '));
        } else if (entry == QStringLiteral("zero")) {
            // This device has no end, so reading until the end of the file wouldn't finish.
            MakeLink(QStringLiteral("/dev/zero"), note);
        } else if (entry == QStringLiteral("note link")) {
            MakeLink(elsewhere + QStringLiteral(".json"), note);
        } else {
            // Puts the sound note back, so that in this row the font alone is at fault.
            QVERIFY(QFile::rename(elsewhere + QStringLiteral(".json"), note));
            QVERIFY(QFile::remove(font));
            MakeLink(elsewhere + QStringLiteral(".fnt"), font);
        }

        const std::vector<ui::RecoveryCopy> copies = store.List();
        QCOMPARE(copies.size(), std::size_t{2});
        QCOMPARE(copies[0].id, QStringLiteral("good"));
        QVERIFY(copies[0].problem.isEmpty());
        QCOMPARE(copies[0].originalPath, QStringLiteral("/g.fnt"));
        QCOMPARE(copies[1].id, QStringLiteral("bad"));
        QVERIFY(!copies[1].problem.isEmpty());
        // Holds for the linked font too, whose note is sound: a copy with a problem comes without
        // the name it was made for.
        QVERIFY(copies[1].originalPath.isEmpty());
        // Checks that the entry is still there without following it or opening it, which matters
        // for the FIFO and the device.
        QVERIFY(std::filesystem::exists(std::filesystem::symlink_status(Local(note))));
    }

    // A note that is gone or damaged costs only the name: the copy is offered by its file's time.
    void aCopyWithoutItsNoteIsOfferedByItsFilesTime_data() {
        QTest::addColumn<QByteArray>("note");
        QTest::addColumn<bool>("removed");
        QTest::newRow("note removed") << QByteArray() << true;
        // Cut off after the comma. This note and the next one do give a path, yet the test expects
        // none: a note counts as a whole or not at all.
        QTest::newRow("note not JSON") << QByteArray("{\"original\": \"/a.fnt\", ") << false;
        QTest::newRow("note without a time") << QByteArray("{\"original\": \"/a.fnt\"}") << false;
    }

    void aCopyWithoutItsNoteIsOfferedByItsFilesTime() {
        QFETCH(QByteArray, note);
        QFETCH(bool, removed);
        const ui::RecoveryStore store(scratch_->filePath(QStringLiteral("recovery")));
        const FontDocument document = LoadedFont(TwoGlyphFont(), scratch_->path());
        // The note says 1970 while the font file is minutes old at most, so a time taken from the
        // note would show at once.
        QVERIFY(!store.Write(QStringLiteral("id"), document, QStringLiteral("/a.fnt"),
                             QDateTime::fromSecsSinceEpoch(0)));
        QFile noteFile(store.NotePathOf(QStringLiteral("id")));
        if (removed) {
            QVERIFY(noteFile.remove());
        } else {
            // Truncated, or the tail of the longer first note would stay behind the new text.
            QVERIFY(noteFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
            noteFile.write(note);
            noteFile.close();
        }
        const ui::RecoveryCopy copy = *store.Read(QStringLiteral("id"));
        QVERIFY(copy.problem.isEmpty());
        QVERIFY(copy.noteLost);
        QVERIFY(copy.originalPath.isEmpty());
        QCOMPARE(copy.time, QFileInfo(store.FontPathOf(QStringLiteral("id"))).lastModified());
    }

    void aNoteIsReadBackAsWritten() {
        // Cyrillic letters, a space and quotation marks need encoding or escaping in the note's
        // text, and the time ends in 123 milliseconds, so rounding it to seconds would fail the
        // comparison.
        const ui::RecoveryNote note{QStringLiteral("/шрифты/a b.fnt"),
                                    QDateTime::fromMSecsSinceEpoch(1234567890123, Qt::UTC),
                                    QStringLiteral("text:Жёлтый \"x\"")};
        const std::optional<ui::RecoveryNote> read =
            ui::ParseRecoveryNote(ui::RecoveryNoteText(note));
        QVERIFY(read.has_value());
        QCOMPARE(read->originalPath, note.originalPath);
        QCOMPARE(read->time, note.time);
        QCOMPARE(read->map, note.map);
    }

    // The temporaries of a killed editor go at the next start; one of a running editor's save
    // stays.
    void staleTemporariesAreRemoved() {
        const ui::RecoveryStore store(scratch_->filePath(QStringLiteral("recovery")));
        QVERIFY(QDir().mkpath(store.Folder()));
        // A temporary's name carries the id of its copy, then the kind of file. The id decides:
        // "dead" has no claim, "alive" gets one below, and ".something.tmp" doesn't have this form
        // and must be left alone.
        const QString stale = store.Folder() + QStringLiteral("/.dead.fnt.abcd1234.tmp");
        const QString staleNote = store.Folder() + QStringLiteral("/.dead.json.abcd1234.tmp");
        const QString live = store.Folder() + QStringLiteral("/.alive.fnt.abcd1234.tmp");
        const QString other = store.Folder() + QStringLiteral("/.something.tmp");
        for (const QString& path : {stale, staleNote, live, other}) {
            WriteFileBytes(Local(path), Bytes{1});
        }
        // Kept in a variable because the claim lasts as long as the object; otherwise "alive"
        // would be as unclaimed as "dead" when the cleaning runs.
        const std::optional<ui::RecoveryClaim> running = store.Claim(QStringLiteral("alive"));
        QVERIFY(running.has_value());
        store.RemoveStaleTemporaries();
        QVERIFY(!QFile::exists(stale));
        QVERIFY(!QFile::exists(staleNote));
        QVERIFY(QFile::exists(live));
        QVERIFY(QFile::exists(other));
    }

    void aRecoveryPathThatIsAFileIsNamedAsNoFolder_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("the folder itself") << "recovery";
        QTest::newRow("a folder above") << "state";
    }

    void aRecoveryPathThatIsAFileIsNamedAsNoFolder() {
        QFETCH(QString, file);
        const QString folder = scratch_->filePath(QStringLiteral("state/recovery"));
        const QString blocker = file == QStringLiteral("recovery")
                                    ? folder
                                    : scratch_->filePath(QStringLiteral("state"));
        // Makes just the parent of the blocking file: "state" in the first row, and in the second
        // the scratch folder, which exists already.
        QVERIFY(QDir().mkpath(QFileInfo(blocker).absolutePath()));
        WriteFileBytes(Local(blocker), Bytes{1});
        const ui::RecoveryStore store(folder);
        const FontDocument document = LoadedFont(TwoGlyphFont(), scratch_->path());
        const std::optional<std::string> failure =
            store.Write(QStringLiteral("id"), document, {}, QDateTime::currentDateTimeUtc());
        QVERIFY(failure.has_value());
        // The message names the entry that is in the way and not the folder asked for: in the
        // second row it is "state", one level above.
        QCOMPARE(QString::fromStdString(*failure), blocker + QStringLiteral(": это не папка"));
    }

private:
    std::unique_ptr<QTemporaryDir> scratch_;
};

ZARNIK_EDITOR_TEST_MAIN(RecoveryFaultsTest)
#include "RecoveryFaultsTest.moc"
