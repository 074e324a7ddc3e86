/*
 * Runs whole editors, with their windows and commands, against a recovery folder on disk. A
 * typical test changes a font in one EditorFixture, closes its window and looks through Store() at
 * the copy left behind; a second fixture then plays the next start, and ScriptedQuestions answers
 * its offers. The editors share only the folder under XDG_STATE_HOME, which init() sets before a
 * test makes its first editor. The inner blocks matter: a claim lasts as long as its fixture, so
 * an editor has to be destroyed, not just closed, before the next one is offered its copy.
 */
#include "EditorApplication.hpp"
#include "EditorFixture.hpp"
#include "FontModel.hpp"
#include "FontStandIns.hpp"
#include "PathLabel.hpp"
#include "RecoveryScheduler.hpp"
#include "RecoveryStore.hpp"
#include "ScriptedQuestions.hpp"
#include "TerminationSignals.hpp"
#include "TestFonts.hpp"
#include "UserFolders.hpp"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>

#include <sys/stat.h>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// The mark an editor shows while its font has unsaved changes; with none, Mark() is an empty
// string.
const QString Changed = QStringLiteral("Изменено");

// Builds the question expected for a copy that has a name; the wording without a name differs, so
// that test spells out its own. Both values go into one arg() call, which fills the places in a
// single pass, so a percent sign in the path can't be taken for a place.
QString QuestionFor(const ui::RecoveryCopy& copy) {
    return QStringLiteral("Найдены несохранённые изменения шрифта %1 (%2). Восстановить их?")
        .arg(copy.originalPath,
             copy.time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
}

// Opens a font, changes glyph 2, and returns what saving the changed font would write.
Bytes OpenAndChange(EditorFixture& editor, const QString& fileName) {
    editor.Open(fileName);
    editor.CopyTestSymbol(2, QStringLiteral("W"));
    // Stops the run if the copied symbol left the font as it was: without a change there is no
    // copy for the tests to find.
    if (editor.Mark() != Changed) {
        qFatal("the copy command changed nothing");
    }
    MemoryStructureLog log;
    const std::string expected = editor.PathIn("expected.fnt").toStdString();
    // Saved through the document and not by the Save command, so the editor still counts the font
    // as changed and its copy isn't deleted.
    if (!editor.Window().Document().SaveFont(expected, log).Done()) {
        qFatal("the changed font could not be written for comparison");
    }
    return ReadFileBytes(expected);
}

// Made anew for each look, so it uses the folder of the current test and shows what is on disk
// now.
ui::RecoveryStore Store() {
    return ui::RecoveryStore(ui::RecoveryStore::DefaultFolder());
}

Bytes CopyBytes(const ui::RecoveryCopy& copy) {
    return ReadFileBytes(QFile::encodeName(copy.fontPath).toStdString());
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test, so the fonts are there when the first editor is made.
    void initTestCase() {
        const QString problem = RegisterTestFonts();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        ui::InstallFontStandIns();
    }

    // Every test its own recovery folder.
    void init() {
        state_ = std::make_unique<QTemporaryDir>();
        // Has to come before the first EditorFixture or Store() of the test, which would otherwise
        // work in the folder of the test before. The variable takes bytes, hence the file name
        // encoding.
        qputenv("XDG_STATE_HOME", QFile::encodeName(state_->path()));
    }

    void aCopyIsWrittenSoonAfterAChange() {
        EditorFixture editor;
        // The number is the font's glyph count, which later tests use to tell one font from
        // another.
        const QString original = editor.WriteCopyableFont("font.fnt", 5);
        const Bytes expected = OpenAndChange(editor, original);
        // The copy's font is written before its note: the copy is whole once the note is there.
        const auto written = [] {
            const std::vector<ui::RecoveryCopy> copies = Store().List();
            return copies.size() == 1 && copies.front().time.isValid();
        };
        // The delays are the editor's own here, so the limit is generous; the wait ends as soon as
        // the copy is whole.
        QTRY_VERIFY_WITH_TIMEOUT(written(), 20000);
        const ui::RecoveryCopy copy = Store().List().front();
        QCOMPARE(CopyBytes(copy), expected);
        QCOMPARE(copy.originalPath, original);
        // A minute either way is enough to show that the time is that of the writing, without
        // failing on a slow machine.
        QVERIFY(qAbs(copy.time.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        QVERIFY(copy.fontPath.startsWith(state_->path() +
                                         QStringLiteral("/zarnik-font-editor/recovery/")));
        // The copy must not touch the user's own file, which still has to differ from the changed
        // font.
        QCOMPARE(ReadFileBytes(original.toStdString()) == expected, false);
    }

    void aCopyIsWrittenAtOnceBeforeTheDocumentGoes_data() {
        QTest::addColumn<QString>("how");
        // "close" is a word of this test; the other two are names of commands.
        QTest::newRow("close box") << "close";
        QTest::newRow("File Exit") << "Exit1";
        QTest::newRow("Open of another font") << "Open1";
    }

    void aCopyIsWrittenAtOnceBeforeTheDocumentGoes() {
        QFETCH(QString, how);
        EditorFixture editor;
        const QString original = editor.WriteCopyableFont("font.fnt", 5);
        const Bytes expected = OpenAndChange(editor, original);
        if (how == QStringLiteral("close")) {
            // The test leaves without waiting after the change, so the copy found below was
            // written by the leaving and not by the delay.
            QVERIFY(editor.Window().close());
        } else if (how == QStringLiteral("Open1")) {
            editor.Open(editor.WriteFont("other.fnt", TwoGlyphFont()));
            QCOMPARE(editor.Window().Document().GlyphCount(), 2);
            // The new font starts clean, while the copy of the one it replaced stays in the
            // folder, as the list below shows.
            QVERIFY(!editor.Window().Recovery().HasUnsavedChanges());
        } else {
            editor.Trigger("Exit1");
        }
        const std::vector<ui::RecoveryCopy> copies = Store().List();
        QCOMPARE(copies.size(), std::size_t{1});
        QCOMPARE(CopyBytes(copies.front()), expected);
        QCOMPARE(copies.front().originalPath, original);
    }

    void savingDeletesTheCopy_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Save") << "Save1";
        QTest::newRow("Save As") << "SaveAs1";
    }

    void savingDeletesTheCopy() {
        QFETCH(QString, command);
        EditorFixture editor;
        OpenAndChange(editor, editor.WriteCopyableFont("font.fnt", 5));
        // Writes the copy at once, which is why the list can be checked in the next line without a
        // wait.
        editor.Window().KeepUnsavedChanges();
        QCOMPARE(Store().List().size(), std::size_t{1});
        // Queued for Save As. Save has a name to write to and needs no answer, so both rows can
        // share the line.
        editor.dialogs.saveAnswers.push_back(editor.PathIn("saved.fnt"));
        editor.Trigger(command.toLatin1().constData());
        QCOMPARE(editor.Mark(), QString());
        QVERIFY(Store().List().empty());
        // Closing after the save must not bring the copy back.
        QVERIFY(editor.Window().close());
        QVERIFY(Store().List().empty());
    }

    // A change, then the end of the program; the next start offers the change, and Да brings it
    // back byte for byte, under the original name and with the mark.
    void anOfferedCopyIsRestored() {
        QString original;
        Bytes expected;
        {
            EditorFixture editor;
            original = editor.WriteCopyableFont("font.fnt", 5);
            // These bytes serve for the second file as well, as it is the same font and gets the
            // same change.
            expected = OpenAndChange(editor, original);
            // Kept beyond the fixture's scratch folder, so that the next start finds it.
            QVERIFY(QFile::copy(original, state_->filePath(QStringLiteral("font.fnt"))));
            original = state_->filePath(QStringLiteral("font.fnt"));
            // Opening this file replaces a changed font, which leaves a copy of that one too.
            // Together with the copy written on closing that makes the two expected below.
            editor.Window().OpenFontFile(original);
            editor.CopyTestSymbol(2, QStringLiteral("W"));
            QVERIFY(editor.Window().close());
        }
        const std::vector<ui::RecoveryCopy> copies = Store().List();
        QCOMPARE(copies.size(), std::size_t{2});
        // The copy written last is listed first: it belongs to the file in state_, and the one
        // behind it to the font in the fixture's scratch folder.
        const ui::RecoveryCopy kept = copies.front();

        EditorFixture editor;
        ScriptedQuestions questions;
        // Given in the order of the questions: the newer copy is restored, the older one declined
        // and so deleted.
        questions.answers = {true, false};
        editor.Window().OfferRecoveryCopies(questions);

        QCOMPARE(questions.asked.size(), 2);
        QCOMPARE(questions.asked[0], QuestionFor(kept));
        QCOMPARE(questions.captions[0], ui::ApplicationTitle());
        QCOMPARE(editor.Mark(), Changed);
        QCOMPARE(editor.Find<ui::PathLabel>("FileNameLabel")->Path(), original);
        QCOMPARE(editor.LogLines().size(), 6);
        QVERIFY(editor.LogLines().first().startsWith(QStringLiteral("Шрифт: ")));
        QVERIFY(editor.messages.shown.empty());
        // The one left is the restored copy. It stays on disk until the font is saved, so the
        // changes would survive another sudden end.
        QCOMPARE(Store().List().size(), std::size_t{1});

        editor.Trigger("Save1");
        // Save wrote under the original name without asking, and the result equals what the first
        // editor would have saved.
        QCOMPARE(ReadFileBytes(QFile::encodeName(original).toStdString()), expected);
        QVERIFY(Store().List().empty());
        QCOMPARE(editor.Mark(), QString());
    }

    // Every step on the undo stack is a change to keep; undoing back to the file leaves nothing.
    void undoBackToTheFileDeletesTheCopy() {
        EditorFixture editor;
        OpenAndChange(editor, editor.WriteCopyableFont("font.fnt", 5));
        editor.Window().KeepUnsavedChanges();
        QCOMPARE(Store().List().size(), std::size_t{1});
        editor.Trigger("Undo1");
        QCOMPARE(editor.Mark(), QString());
        QVERIFY(Store().List().empty());
        // Redo makes the font differ from its file again, so there is a change to keep and a copy
        // is written once more.
        editor.Trigger("Redo1");
        editor.Window().KeepUnsavedChanges();
        QCOMPARE(Store().List().size(), std::size_t{1});
    }

    // A font made in the editor and never saved comes back without a name, still to be saved.
    void anUnnamedNewFontIsRestoredWithoutAName() {
        // Declared outside the block, so that the drawn font can be compared after its editor has
        // ended.
        FontDocument made;
        {
            EditorFixture editor;
            editor.Trigger("New1");
            // The command returns with the dialog still open, so the test can fill it in and
            // accept it like a user.
            auto* dialog = editor.Find<QDialog>("NewFontDialog1");
            // The text stands for the characters 0 to 9, hence the ten glyphs and the map of ten
            // digits checked below.
            dialog->findChild<QComboBox*>(QStringLiteral("CharactersBox"))
                ->setEditText(QStringLiteral("Цифры 0–9"));
            dialog->findChild<QRadioButton*>(QStringLiteral("FitButton"))->setChecked(true);
            dialog->accept();
            made = editor.Window().Document();
            QCOMPARE(made.GlyphCount(), 10);
            // The new font keeps the map it was drawn from, and its copy keeps it too.
            QCOMPARE(editor.Window().Model().CharacterMap().text, std::string("0123456789"));
            QVERIFY(editor.Window().close());
        }
        QCOMPARE(Store().List().size(), std::size_t{1});
        // An empty path is how a copy says that its font has had no file yet.
        QCOMPARE(Store().List().front().originalPath, QString());
        QCOMPARE(Store().List().front().map, QStringLiteral("0123456789"));

        EditorFixture editor;
        ScriptedQuestions questions;
        questions.answers = {true};
        editor.Window().OfferRecoveryCopies(questions);
        QCOMPARE(questions.asked.size(), 1);
        QVERIFY(questions.asked[0].contains(QStringLiteral("без имени")));
        QVERIFY(editor.Window().Document().Glyphs() == made.Glyphs());
        QCOMPARE(editor.Window().Model().CharacterMap().text, std::string("0123456789"));
        QCOMPARE(editor.Mark(), Changed);
        // What the label shows for a font without a name.
        QCOMPARE(editor.Find<ui::PathLabel>("FileNameLabel")->Path(), QStringLiteral("пусто"));

        // Save has no name to write to, so it asks for one.
        editor.dialogs.saveAnswers.push_back(editor.PathIn("digits.fnt"));
        editor.Trigger("Save1");
        QCOMPARE(editor.dialogs.saveAsked, 1);
        QCOMPARE(editor.Mark(), QString());
        QVERIFY(Store().List().empty());
    }

    void aDeclinedCopyIsDeleted() {
        {
            EditorFixture editor;
            OpenAndChange(editor, editor.WriteCopyableFont("font.fnt", 5));
            QVERIFY(editor.Window().close());
        }
        QCOMPARE(Store().List().size(), std::size_t{1});
        EditorFixture editor;
        ScriptedQuestions questions;
        questions.answers = {false};
        editor.Window().OfferRecoveryCopies(questions);
        QCOMPARE(questions.asked.size(), 1);
        QVERIFY(Store().List().empty());
        // Declining opens nothing: the window still has the empty document it started with.
        QCOMPARE(editor.Window().Document().GlyphCount(), 0);
        QCOMPARE(editor.Mark(), QString());

        // A second offer in the same editor finds the folder empty, so no answers are needed.
        ScriptedQuestions again;
        editor.Window().OfferRecoveryCopies(again);
        QVERIFY(again.asked.isEmpty());
    }

    // A second editor started while the first runs leaves the first one's copy alone.
    void theCopyOfARunningEditorIsNotOffered() {
        // Lives to the end of the test, and with it the claim on its copy.
        EditorFixture first;
        OpenAndChange(first, first.WriteCopyableFont("font.fnt", 5));
        first.Window().KeepUnsavedChanges();
        QCOMPARE(Store().List().size(), std::size_t{1});
        {
            EditorFixture second;
            ScriptedQuestions questions;
            // No answers are scripted, as not one question may come.
            second.Window().OfferRecoveryCopies(questions);
            QVERIFY(questions.asked.isEmpty());
        }
        const QString id = Store().List().front().id;
        QVERIFY(Store().ClaimedElsewhere(id));
        QVERIFY(first.Window().close());
        // Closing the window isn't the end of the claim: the fixture still exists, so the copy
        // still counts as held.
        QVERIFY(Store().ClaimedElsewhere(id));
    }

    void theClaimOfAnEditorThatEndedLapses() {
        {
            // The block ends the editor completely. Compare the test above, where the window is
            // closed but the claim stays.
            EditorFixture editor;
            OpenAndChange(editor, editor.WriteCopyableFont("font.fnt", 5));
            QVERIFY(editor.Window().close());
        }
        const QString id = Store().List().front().id;
        QVERIFY(!Store().ClaimedElsewhere(id));
        EditorFixture editor;
        // Only the number of questions matters here, so no answer is given.
        ScriptedQuestions questions;
        editor.Window().OfferRecoveryCopies(questions);
        QCOMPARE(questions.asked.size(), 1);
    }

    // A damaged font is offered and, when it cannot be read, kept; a note that is no file the
    // editor wrote is reported without a question and kept; the good copy is offered all the same.
    void aCopyThatCannotBeReadIsKeptAndReported_data() {
        QTest::addColumn<QString>("damage");
        // Whether the damaged copy leads to a question: a broken font is found only on loading it,
        // after the answer, while a broken note is found when the folder is read.
        QTest::addColumn<bool>("offered");
        QTest::newRow("font file cut short") << "cut" << true;
        QTest::newRow("note a FIFO") << "fifo" << false;
        QTest::newRow("note linked to /dev/zero") << "zero" << false;
    }

    void aCopyThatCannotBeReadIsKeptAndReported() {
        QFETCH(QString, damage);
        QFETCH(bool, offered);
        {
            EditorFixture editor;
            OpenAndChange(editor, editor.WriteCopyableFont("font.fnt", 5));
            QVERIFY(editor.Window().close());
        }
        // Read before the damage is done, so the id and the paths are those of the sound copy.
        const ui::RecoveryCopy copy = Store().List().front();
        const std::string note = QFile::encodeName(Store().NotePathOf(copy.id)).toStdString();
        if (damage == QStringLiteral("cut")) {
            // Seven bytes in place of the whole font; the note is left sound, so the copy can
            // still be offered by name.
            WriteFileBytes(QFile::encodeName(copy.fontPath).toStdString(), Bytes(7, 0x01));
        } else {
            // The name has to be free first, because neither mkfifo nor create_symlink replaces an
            // existing file.
            std::filesystem::remove(note);
            if (damage == QStringLiteral("fifo")) {
                QCOMPARE(::mkfifo(note.c_str(), 0600), 0);
            } else {
                std::filesystem::create_symlink("/dev/zero", note);
            }
        }
        // Taken after the damage, to show later that the offer left the font as it was: seven
        // bytes in the first row, the untouched font in the others.
        const Bytes damaged = CopyBytes(copy);
        FontDocument good;
        {
            EditorFixture editor;
            // A second, sound copy beside the damaged one. Its font has 3 glyphs and not 5, so the
            // two can't be mistaken for each other.
            OpenAndChange(editor, editor.WriteCopyableFont("other.fnt", 3));
            good = editor.Window().Document();
            QVERIFY(editor.Window().close());
        }

        EditorFixture editor;
        ScriptedQuestions questions;
        // Enough for both copies. In the rows with a broken note only the first answer is used.
        questions.answers = {true, true};
        editor.Window().OfferRecoveryCopies(questions);
        QCOMPARE(questions.asked.size(), offered ? 2 : 1);
        QVERIFY(!editor.messages.shown.empty());
        const QString message = QString::fromStdString(editor.messages.shown.back().text);
        // The message has to name the file at fault: the font when that was cut, otherwise the
        // note.
        QVERIFY2(message.contains(damage == QStringLiteral("cut")
                                      ? copy.fontPath
                                      : QFile::decodeName(note.c_str())),
                 qPrintable(message));
        // The good copy ends up in the window, whatever became of the damaged one.
        QVERIFY(editor.Window().Document().Glyphs() == good.Glyphs());
        const std::vector<ui::RecoveryCopy> left = Store().List();
        // Both stay: the damaged one because it couldn't be read, the good one because it is
        // restored but not yet saved.
        QCOMPARE(left.size(), std::size_t{2});
        // Looked up by id, so the check doesn't depend on the order of the list.
        const auto kept = std::find_if(left.begin(), left.end(),
                                       [&](const ui::RecoveryCopy& c) { return c.id == copy.id; });
        QVERIFY(kept != left.end());
        QCOMPARE(CopyBytes(*kept), damaged);
    }

    // Only the name is lost with the note: the copy is offered by its file's time and comes back
    // without a name.
    void aCopyWhoseNoteIsLostIsRestoredWithoutAName() {
        FontDocument changed;
        {
            EditorFixture editor;
            OpenAndChange(editor, editor.WriteCopyableFont("font.fnt", 5));
            changed = editor.Window().Document();
            QVERIFY(editor.Window().close());
        }
        const ui::RecoveryCopy copy = Store().List().front();
        QVERIFY(QFile::remove(Store().NotePathOf(copy.id)));
        // Read before the next editor starts and could touch the file. It is local time already,
        // as the question shows it.
        const QDateTime fileTime = QFileInfo(copy.fontPath).lastModified();

        EditorFixture editor;
        ScriptedQuestions questions;
        questions.answers = {true};
        editor.Window().OfferRecoveryCopies(questions);
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked[0],
                 QStringLiteral("Найдены несохранённые изменения шрифта без имени (%1). "
                                "Восстановить их?")
                     .arg(fileTime.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
        QVERIFY(editor.messages.shown.empty());
        QVERIFY(editor.Window().Document().Glyphs() == changed.Glyphs());
        QCOMPARE(editor.Mark(), Changed);
        QCOMPARE(editor.Find<ui::PathLabel>("FileNameLabel")->Path(), QStringLiteral("пусто"));
    }

    // Two editors started together: the one that offers a copy holds it, and the other one
    // does not offer it at all, whatever the first one answers.
    void aCopyIsOfferedByOneEditorOnly_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("restored") << true;
        QTest::newRow("declined") << false;
    }

    void aCopyIsOfferedByOneEditorOnly() {
        QFETCH(bool, answer);
        {
            EditorFixture editor;
            OpenAndChange(editor, editor.WriteCopyableFont("font.fnt", 5));
            QVERIFY(editor.Window().close());
        }
        const QString id = Store().List().front().id;
        // Both editors run before either looks for copies, so the claim alone decides which of
        // them may offer.
        EditorFixture first;
        EditorFixture second;
        ScriptedQuestions secondQuestions;
        // If the second editor did ask, it would restore the font, and its glyph count below would
        // no longer be 0.
        secondQuestions.answers = {true};
        ScriptedQuestions firstQuestions;
        firstQuestions.answers = {answer};
        // Called while the first editor's question is open: it has claimed the copy but has no
        // answer yet, the moment when two editors could both offer it.
        firstQuestions.whileAsking = [&] { second.Window().OfferRecoveryCopies(secondQuestions); };
        first.Window().OfferRecoveryCopies(firstQuestions);
        QCOMPARE(firstQuestions.asked.size(), 1);
        QVERIFY(secondQuestions.asked.isEmpty());
        QCOMPARE(second.Window().Document().GlyphCount(), 0);
        QCOMPARE(first.Window().Document().GlyphCount(), answer ? 5 : 0);
        // A restored copy stays until the font is saved; a declined one is gone.
        QCOMPARE(Store().List().size(), static_cast<std::size_t>(answer ? 1 : 0));
        if (answer) {
            // The editor goes on with the copy it restored, under the same id and claim, and
            // doesn't start a second one.
            QCOMPARE(first.Window().Recovery().CopyId(), id);
            QVERIFY(Store().ClaimedElsewhere(id));
        }
    }

    // Started with a FILE, the editor offers FILE's own copy and keeps the others for a start
    // without one.
    void withAFileOnlyItsOwnCopyIsOffered() {
        QString wanted;
        QString other;
        {
            EditorFixture editor;
            // Copied to state_, as the fixture's scratch folder ends with the fixture and the next
            // editor has to find the files.
            QVERIFY(QFile::copy(editor.WriteCopyableFont("a.fnt", 5),
                                state_->filePath(QStringLiteral("a.fnt"))));
            QVERIFY(QFile::copy(editor.WriteCopyableFont("b.fnt", 4),
                                state_->filePath(QStringLiteral("b.fnt"))));
            wanted = state_->filePath(QStringLiteral("a.fnt"));
            other = state_->filePath(QStringLiteral("b.fnt"));
            // Opening the second font leaves the copy of this one, and closing the window leaves
            // the copy of the second: two copies from one editor.
            OpenAndChange(editor, other);
            OpenAndChange(editor, wanted);
            QVERIFY(editor.Window().close());
        }
        QCOMPARE(Store().List().size(), std::size_t{2});

        EditorFixture editor;
        editor.Window().OpenFontFile(wanted);
        ScriptedQuestions questions;
        // One answer more than needed, so that a wrong second question would be answered and
        // counted.
        questions.answers = {true, true};
        // The path limits the offer to the copy made for that file, even though the file is
        // already open.
        editor.Window().OfferRecoveryCopies(questions, wanted);
        QCOMPARE(questions.asked.size(), 1);
        QVERIFY(questions.asked[0].contains(wanted));
        // The file wanted has 5 glyphs and the other one 4, so this shows which copy came back.
        QCOMPARE(editor.Window().Document().GlyphCount(), 5);
        QCOMPARE(editor.Mark(), Changed);
        QCOMPARE(Store().List().size(), std::size_t{2});

        // Started while the editor above still runs and holds its restored copy, so the other
        // file's copy is the only one left to offer.
        EditorFixture later;
        ScriptedQuestions laterQuestions;
        later.Window().OfferRecoveryCopies(laterQuestions);
        QCOMPARE(laterQuestions.asked.size(), 1);
        QVERIFY(laterQuestions.asked[0].contains(other));
    }

    // Leaving, or opening another font, while no copy can be written: the editor says so and
    // offers Save As before the changes go.
    void noWritableCopyOffersSaveAs_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Exit, saved") << "Exit1" << true;
        QTest::newRow("Exit, Save As cancelled") << "Exit1" << false;
        QTest::newRow("Open of another font, saved") << "Open1" << true;
    }

    void noWritableCopyOffersSaveAs() {
        QFETCH(QString, how);
        QFETCH(bool, saved);
        EditorFixture editor;
        const Bytes expected = OpenAndChange(editor, editor.WriteCopyableFont("font.fnt", 5));
        const QString other = editor.WriteFont("other.fnt", TwoGlyphFont());
        const QString folder = Store().Folder();
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
        // A plain file where the folder should be makes each write fail, and unlike missing
        // permissions it also does so for the superuser.
        WriteFileBytes(QFile::encodeName(folder).toStdString(), Bytes{1});
        // An empty answer stands for a Save As dialog that was cancelled.
        editor.dialogs.saveAnswers.push_back(
            saved ? std::optional<QString>(editor.PathIn("rescued.fnt")) : std::nullopt);
        // Cleared so that the count below covers just what leaving shows.
        editor.messages.shown.clear();
        if (how == QStringLiteral("Open1")) {
            editor.Open(other);
            // Once the font is saved under another name, the opening goes on as asked.
            QCOMPARE(editor.Window().Document().GlyphCount(), 2);
        } else {
            editor.Trigger("Exit1");
        }
        QCOMPARE(editor.dialogs.saveAsked, 1);
        QCOMPARE(editor.messages.shown.size(), std::size_t{1});
        const QString message = QString::fromStdString(editor.messages.shown.front().text);
        QVERIFY2(message.contains(folder + QStringLiteral(": это не папка")), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("Сохраните шрифт под другим именем")));
        if (saved) {
            // The rescued file has to hold the changes, byte for byte. In the cancelled row there
            // is no such file to compare.
            QCOMPARE(ReadFileBytes(editor.PathIn("rescued.fnt").toStdString()), expected);
        }
    }

    // Leaving with the copy written asks nothing.
    void exitWithTheCopyWrittenAsksNothing() {
        // The counterpart to the test above: here the folder can be written, so there is neither a
        // message nor a Save As dialog.
        EditorFixture editor;
        OpenAndChange(editor, editor.WriteCopyableFont("font.fnt", 5));
        editor.Trigger("Exit1");
        QCOMPARE(editor.dialogs.saveAsked, 0);
        QVERIFY(editor.messages.shown.empty());
        QCOMPARE(Store().List().size(), std::size_t{1});
    }

    // A killed editor's temporary file goes at the next start.
    void aTemporaryLeftByAKilledEditorIsRemovedAtStart() {
        {
            EditorFixture editor;
            OpenAndChange(editor, editor.WriteCopyableFont("font.fnt", 5));
            QVERIFY(editor.Window().close());
        }
        // The temporary gets the id of a real copy whose editor has ended. Its claim has lapsed,
        // so the file counts as stale although the copy itself is good.
        const QString id = Store().List().front().id;
        const QString temporary =
            Store().Folder() + QStringLiteral("/.%1.fnt.k1ll3d00.tmp").arg(id);
        // A hundred zero bytes, enough for an unfinished file; the name is what marks it as a
        // temporary.
        WriteFileBytes(QFile::encodeName(temporary).toStdString(), Bytes(100, 0));
        EditorFixture editor;
        ScriptedQuestions questions;
        editor.Window().OfferRecoveryCopies(questions);
        QVERIFY(!QFile::exists(temporary));
    }

    void terminationSignalsReachTheEventLoop_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void terminationSignalsReachTheEventLoop() {
        QFETCH(int, signalNumber);
        int received = 0;
        // Has to exist before the signal is raised and until the test ends, since the default
        // action of these signals would end the test program.
        const ui::TerminationSignals signalsToLoop([&received] { ++received; });
        QCOMPARE(std::raise(signalNumber), 0);
        // The callback comes through the event loop and not from inside the signal handler, so the
        // test has to wait with a macro that runs the loop. Exactly one call is expected for one
        // signal.
        QTRY_COMPARE(received, 1);
    }

private:
    // Outlives the fixtures of a test, so whatever the next editor must find is put here and not
    // in a fixture's scratch folder.
    std::unique_ptr<QTemporaryDir> state_;
};

ZARNIK_EDITOR_TEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
