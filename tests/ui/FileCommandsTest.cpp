/*
 * Runs the editor's file commands through its window and checks what ends up on screen, in the log
 * and on disk. The usual path is to write a font into the fixture's folder, queue the answer a
 * file dialog will give, trigger the action and read the widgets back by object name. Commands
 * that must leave the editor alone are checked by comparing a Snapshot taken before with one taken
 * after. The expected log lines near the top describe the exact bytes of the two-glyph test font,
 * so the two have to change together. The recent-files test depends on settings that outlast an
 * editor, so it clears them first.
 */
#include "EditorFixture.hpp"
#include "FontStandIns.hpp"
#include "GridProbe.hpp"
#include "NewFontDialog.hpp"
#include "PanelStatusBar.hpp"
#include "PathLabel.hpp"
#include "PreviewImage.hpp"
#include "SymbolGrid.hpp"
#include "UserFolders.hpp"

#include <QDialog>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <filesystem>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// Text of status bar panel 0 while the font has unsaved changes; the panel is empty otherwise.
const QString Changed = QStringLiteral("Изменено");

// What the user can see of the editor, and the font behind it.
struct Visible {
    int glyphCount;
    // Kept beside the flat cell list because the same texts in another grid shape, say 2 by 3
    // instead of 3 by 2, would otherwise compare equal.
    int columns;
    QStringList cells;
    QStringList log;
    QImage picture;
    QString number;
    QString label;
    QString mark;
    QString statusName;

    // Compares member by member. QImage compares pixels, so a preview repainted with the same
    // picture still counts as unchanged.
    friend bool operator==(const Visible&, const Visible&) = default;
};

// Reads the state back from the widgets, flattening the grid row by row. The returned braces fill
// Visible by position, and its last four members are all QString, so reordering them in the struct
// without doing the same here would still compile.
Visible Snapshot(EditorFixture& editor) {
    auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            cells << grid->Cells(column, row);
        }
    }
    auto* statusBar = editor.Find<ui::PanelStatusBar>("StatusBar");
    return {editor.Window().Document().GlyphCount(),
            grid->columnCount(),
            cells,
            editor.LogLines(),
            editor.Find<ui::PreviewImage>("Image1")->Picture(),
            editor.Text("LabeledNumber"),
            editor.Find<ui::PathLabel>("FileNameLabel")->Path(),
            statusBar->PanelText(0),
            statusBar->PanelText(1)};
}

// Writes the mark straight into the status bar without editing the font. A test can then see
// whether a command clears or keeps the mark while the font's bytes stay as they were loaded.
void MarkChanged(EditorFixture& editor) {
    editor.Find<ui::PanelStatusBar>("StatusBar")->SetPanelText(0, Changed);
}

// Checks the file name in both places that show it, and that the unsaved mark is gone. A failing
// QCOMPARE returns only from this helper: the failure is recorded, but the calling test runs on.
void VerifyFileShown(EditorFixture& editor, const QString& fileName) {
    QCOMPARE(editor.Find<ui::PathLabel>("FileNameLabel")->Path(), fileName);
    QCOMPARE(editor.Find<ui::PanelStatusBar>("StatusBar")->PanelText(0), QString());
    QCOMPARE(editor.Find<ui::PanelStatusBar>("StatusBar")->PanelText(1), fileName);
}

// Adjacent literals without a comma between them join into one line, so the five literals of each
// list below give three lines: one for the font and one for each of two glyphs.
QStringList LinesOf(std::initializer_list<const char*> lines) {
    QStringList result;
    for (const char* line : lines) {
        result << QString::fromUtf8(line);
    }
    return result;
}

// Log of reading TwoGlyphFont, with glyphs numbered from 1. The offsets point at glyph data: 24h
// is 36, a 20-byte header plus 16 bytes of glyph fields, and 3Ah is 58, which is 36 plus 6 data
// bytes plus the next 16. Data size is height times bytes per row, here 2 * 3 = 6 and 2 * 1 = 2.
const QStringList TwoGlyphReadLines = LinesOf({
    "Шрифт: Высота=2; Ширина= 5;A= 0;B= 0;C= 0;",
    "Символ[1]: Смещение= 24h; Ширина в пикселях=5; Ширина в байтах= 3; SpaceLeft= 1; "
    "SpaceRight= 1; Размер данных= 6;",
    "Символ[2]: Смещение= 3Ah; Ширина в пикселях=1; Ширина в байтах= 1; SpaceLeft= 0; "
    "SpaceRight= 2; Размер данных= 2;",
});

// Log of writing the same font. Only the glyph numbers differ from the reading log, since writing
// counts from 0.
const QStringList TwoGlyphWrittenLines = LinesOf({
    "Шрифт: Высота=2; Ширина= 5;A= 0;B= 0;C= 0;",
    "Символ[0]: Смещение= 24h; Ширина в пикселях=5; Ширина в байтах= 3; SpaceLeft= 1; "
    "SpaceRight= 1; Размер данных= 6;",
    "Символ[1]: Смещение= 3Ah; Ширина в пикселях=1; Ширина в байтах= 1; SpaceLeft= 0; "
    "SpaceRight= 2; Размер данных= 2;",
});

// A header with height 7 and no glyph after it. It loads without an error but leaves the document
// with no glyphs, which several commands treat as having no font.
const Bytes HeaderOnlyFont = FontBytes({7, 1, 2, 3, 4}).bytes();

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::InstallFontStandIns(); }

    void openShowsTheFontItsNameAndItsLog() {
        EditorFixture editor;
        const QString fileName = editor.WriteFont("example.fnt", TwoGlyphFont());
        editor.Open(fileName);
        QCOMPARE(editor.Window().Document().GlyphCount(), 2);
        QCOMPARE(editor.LogLines(), TwoGlyphReadLines);
        VerifyFileShown(editor, fileName);
        QVERIFY(editor.messages.shown.empty());
    }

    // The answer of the cancel row is not used. Of the other two names, the test creates only
    // folder.fnt, as a directory, and gone.fnt never exists.
    void choicesThatAreNoFileChangeNothing_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancel") << QString() << true;
        QTest::newRow("file gone since it was chosen") << "gone.fnt" << false;
        QTest::newRow("a folder") << "folder.fnt" << false;
    }

    void choicesThatAreNoFileChangeNothing() {
        QFETCH(QString, answer);
        QFETCH(bool, cancel);
        EditorFixture editor;
        editor.Open(editor.WriteFont("loaded.fnt", PatternFont(20, 3)));
        QVERIFY(QDir().mkdir(editor.PathIn("folder.fnt")));
        // Set before the snapshot, so the comparison also proves that the mark survives.
        MarkChanged(editor);
        const Visible before = Snapshot(editor);
        if (cancel) {
            // An empty optional is the dialog's answer for a user who cancels.
            editor.dialogs.openAnswers.push_back(std::nullopt);
            editor.Trigger("Open1");
        } else {
            editor.Open(editor.PathIn(answer.toStdString()));
        }
        // One request for loaded.fnt and one for the row's choice. Without this count the test
        // would also pass if the second command had never reached the dialog.
        QCOMPARE(editor.dialogs.openAsked, 2);
        QVERIFY(Snapshot(editor) == before);
        QVERIFY(editor.messages.shown.empty());
    }

    void aFileThatCannotBeReadLeavesEverythingAsItWas_data() {
        QTest::addColumn<bool>("fontLoaded");
        QTest::newRow("no font loaded") << false;
        QTest::newRow("a font loaded") << true;
    }

    void aFileThatCannotBeReadLeavesEverythingAsItWas() {
        QFETCH(bool, fontLoaded);
        EditorFixture editor;
        if (fontLoaded) {
            editor.Open(editor.WriteFont("loaded.fnt", PatternFont(20, 3)));
            // Selects a glyph so that the number field and the preview hold something a failed
            // load could disturb.
            GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1")).Click(3, 0);
            MarkChanged(editor);
        }
        const Visible before = Snapshot(editor);
        // Ten bytes are only half of the 20-byte header, so reading fails before any glyph.
        editor.Open(editor.WriteFont("short.fnt", Bytes(10, 0x01)));
        QCOMPARE(editor.messages.shown.size(), std::size_t{1});
        QCOMPARE(editor.messages.shown[0].caption, std::string("Ошибка при чтении файла"));
        QVERIFY(Snapshot(editor) == before);
        // The grid has a single row until a first file loads, and 14 after that. A failed load
        // must not make this switch.
        QCOMPARE(editor.Find<ui::SymbolGrid>("StringGrid1")->rowCount(), fontLoaded ? 14 : 1);
    }

    // A file of another kind is named for what it is, and the loaded font stays.
    void aFileOfAnotherKindIsNamedAndTheFontStays_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Only the start of the expected message. The image and the BDF font point the user to the
        // import command, the program does not, and the unknown bytes fall through to a
        // description of the damage.
        QTest::addColumn<QString>("says");
        QTest::newRow("PNG image")
            << QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000010000000100806000000")
            << QStringLiteral("Файл не похож на шрифт Zarnik: это изображение PNG. Его можно "
                              "открыть командой «Импорт...». Шрифт не загружен.");
        QTest::newRow("BDF font")
            << QByteArray("STARTFONT 2.1\nFONT -misc-fixed-medium-r-normal--13-120-75-75-c-70\n")
            << QStringLiteral("Файл не похож на шрифт Zarnik: это шрифт BDF. Его можно открыть "
                              "командой «Импорт...». Шрифт не загружен.");
        QTest::newRow("program")
            << QByteArray::fromHex(
                   "7f454c4602010100000000000000000003003e0001000000101000000000000040000000")
            << QStringLiteral("Файл не похож на шрифт Zarnik: это программа. Шрифт не загружен.");
        // Height 0x40302010 and a first glyph whose data cannot be: nothing a font would hold.
        QTest::newRow("nothing known, no glyph")
            << QByteArray::fromHex(
                   "102030400000000000000000000000000000000001000000ffffff7f0000000000000000")
            << QStringLiteral("Файл не похож на шрифт Zarnik. Файл повреждён: размер данных "
                              "символа 1");
    }

    void aFileOfAnotherKindIsNamedAndTheFontStays() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        EditorFixture editor;
        editor.Open(editor.WriteFont("loaded.fnt", PatternFont(20, 3)));
        const Visible before = Snapshot(editor);
        // Copies the row's QByteArray into the byte container the font writer takes. The .fnt name
        // stays the same for all rows, so only the contents can give the kind away.
        editor.Open(editor.WriteFont("other.fnt", Bytes(bytes.begin(), bytes.end())));
        QCOMPARE(editor.messages.shown.size(), std::size_t{1});
        QCOMPARE(editor.messages.shown[0].caption, std::string("Ошибка при чтении файла"));
        const QString shown = QString::fromStdString(editor.messages.shown[0].text);
        // Compares the beginning only, because the message may go on after it; the whole text is
        // printed on failure.
        QVERIFY2(shown.startsWith(says), qPrintable(shown));
        QVERIFY(Snapshot(editor) == before);
        QCOMPARE(editor.Window().Document().GlyphCount(), 20);
    }

    void anotherFontReplacesTheLoadedOne() {
        EditorFixture editor;
        editor.Open(editor.WriteFont("large.fnt", PatternFont(200, 3)));
        // The grid has 16 columns and glyphs count from 1, so column 5 of row 1 is glyph 1 * 16 +
        // 5 + 1 = 22.
        GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1")).Click(5, 1);
        const QString fieldsOfGlyph22 =
            editor.Text("LabeledFileWidth") + editor.Text("LabeledFileSpaceLeft");
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("22"));

        const QString small = editor.WriteFont("small.fnt", PatternFont(10, 4));
        editor.Open(small);
        auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        // Ten glyphs fill columns 0 to 9 of the first row. The next cell must be blank, and so
        // must column 7 of row 12, which held the old font's last glyph: 12 * 16 + 7 + 1 = 200.
        QCOMPARE(grid->Cells(9, 0), QStringLiteral("10"));
        QCOMPARE(grid->Cells(10, 0), QString());
        QCOMPARE(grid->Cells(7, 12), QString());
        QCOMPARE(editor.Window().Document().GlyphCount(), 10);
        // The current cell (glyph 22 of the old font) is blank now: the preview is reset and the
        // fields keep the old glyph.
        QCOMPARE(editor.Find<ui::PreviewImage>("Image1")->Picture().size(), QSize(1, 1));
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("22"));
        QCOMPARE(editor.Text("LabeledFileWidth") + editor.Text("LabeledFileSpaceLeft"),
                 fieldsOfGlyph22);
        // One line for the font and ten for its glyphs; the 201 lines of the first font are gone.
        QCOMPARE(editor.LogLines().size(), 11);
        QVERIFY(editor.LogLines().first().startsWith(QStringLiteral("Шрифт: Высота=4;")));
        VerifyFileShown(editor, small);
    }

    void theCurrentCellShowsTheNewFontsGlyph() {
        EditorFixture editor;
        editor.Open(editor.WriteFont("first.fnt", PatternFont(20, 3)));
        // Column 2 of row 0 is glyph 3, so the second font's third glyph has to appear without
        // another click.
        GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1")).Click(2, 0);
        // Seven pixels wide in 4 bytes per row, at two pixels to a byte. With the header's height
        // of 6 that makes 6 * 4 = 24 data bytes. The negative left space checks that the sign
        // survives.
        const GlyphRecord third{7, 4, -3, 5, Bytes(24, 0xA5)};
        editor.Open(editor.WriteFont("second.fnt", FontBytes({6, 0, 0, 0, 0})
                                                       .Glyph(PatternGlyph(1, 2, 1, 6))
                                                       .Glyph(PatternGlyph(2, 2, 1, 6))
                                                       .Glyph(third)
                                                       .bytes()));
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("3"));
        QCOMPARE(editor.Text("LabeledFileHeight"), QStringLiteral("6"));
        QCOMPARE(editor.Text("LabeledFileWidth"), QStringLiteral("7"));
        QCOMPARE(editor.Text("LabeledFileSpaceLeft"), QStringLiteral("-3"));
        QCOMPARE(editor.Find<ui::PreviewImage>("Image1")->Picture().size(), QSize(7, 6));
        // The last pixel of the last row. Pixel 6 is the high half of the row's fourth byte, A5h,
        // hence grey level Ah; the low half only pads the row.
        QCOMPARE(editor.Find<ui::PreviewImage>("Image1")->Picture().pixel(6, 5), GreyOf(0xA));
    }

    // Whether the log is cleared depends on the document before the load, not on the file being
    // loaded. The log goes from 1 line to 1 + 3, as the header-only file does not count as a font,
    // then back to 3 and finally to 1.
    void theLogIsClearedOnlyWhenAFontWasLoaded() {
        EditorFixture editor;
        const QString headerOnly = editor.WriteFont("header.fnt", HeaderOnlyFont);
        const QString example = editor.WriteFont("example.fnt", TwoGlyphFont());
        const QString headerLine = QStringLiteral("Шрифт: Высота=7; Ширина= 1;A= 2;B= 3;C= 4;");

        editor.Open(headerOnly);
        QCOMPARE(editor.LogLines(), QStringList{headerLine});
        // Even a file without glyphs brings the grid to its full 14 rows, all blank.
        QCOMPARE(editor.Find<ui::SymbolGrid>("StringGrid1")->rowCount(), 14);
        QCOMPARE(editor.Find<ui::PreviewImage>("Image1")->Picture().size(), QSize(1, 1));
        QVERIFY(editor.Text("LabeledNumber").isEmpty());
        VerifyFileShown(editor, headerOnly);

        editor.Open(example);
        QCOMPARE(editor.LogLines(), QStringList{headerLine} + TwoGlyphReadLines);

        editor.Open(example);
        QCOMPARE(editor.LogLines(), TwoGlyphReadLines);

        // The document holds two glyphs here, so the log is cleared even though the new file has
        // none.
        editor.Open(headerOnly);
        QCOMPARE(editor.LogLines(), QStringList{headerLine});
        QCOMPARE(editor.Find<ui::SymbolGrid>("StringGrid1")->Cells(0, 0), QString());
    }

    void saveAsNeedsAFont_data() {
        QTest::addColumn<bool>("headerOnly");
        QTest::newRow("nothing opened") << false;
        QTest::newRow("a file without glyphs opened") << true;
    }

    void saveAsNeedsAFont() {
        QFETCH(bool, headerOnly);
        EditorFixture editor;
        if (headerOnly) {
            editor.Open(editor.WriteFont("header.fnt", HeaderOnlyFont));
        }
        editor.SaveAs(editor.PathIn("copy.fnt"));
        // The command has to stop before asking for a name, so the answer supplied by SaveAs stays
        // unused.
        QCOMPARE(editor.dialogs.saveAsked, 0);
        QVERIFY(!std::filesystem::exists(editor.PathIn("copy.fnt").toStdString()));
    }

    void saveAsWritesTheFontAndClearsTheMark() {
        EditorFixture editor;
        const QString original = editor.WriteFont("example.fnt", TwoGlyphFont());
        editor.Open(original);
        MarkChanged(editor);
        const QString copy = editor.PathIn("copy.fnt");
        editor.SaveAs(copy);
        // Loading and saving an unedited font must reproduce the file byte for byte.
        QCOMPARE(ReadFileBytes(copy.toStdString()), TwoGlyphFont());
        // Saving appends to the log, so the lines from reading stay above those from writing.
        QCOMPARE(editor.LogLines(), TwoGlyphReadLines + TwoGlyphWrittenLines);
        VerifyFileShown(editor, copy);
        QCOMPARE(editor.Window().Document().GlyphCount(), 2);
        QVERIFY(editor.messages.shown.empty());
    }

    void cancelledSaveAsChangesNothing() {
        EditorFixture editor;
        editor.Open(editor.WriteFont("example.fnt", TwoGlyphFont()));
        MarkChanged(editor);
        const Visible before = Snapshot(editor);
        // No answer is queued, and the test relies on the dialog treating that as a cancel.
        editor.Trigger("SaveAs1");
        QCOMPARE(editor.dialogs.saveAsked, 1);
        QVERIFY(Snapshot(editor) == before);
    }

    void aFailedSaveKeepsNameAndMark() {
        EditorFixture editor;
        editor.Open(editor.WriteFont("example.fnt", TwoGlyphFont()));
        MarkChanged(editor);
        const Visible before = Snapshot(editor);
        // The parent folder is missing, so opening the file for writing fails with ENOENT.
        const QString unwritable = editor.PathIn("no-such-folder/copy.fnt");
        editor.SaveAs(unwritable);
        QCOMPARE(editor.messages.shown.size(), std::size_t{1});
        // The parentheses around the braces keep the preprocessor from taking the comma between
        // text and caption as another macro argument.
        QCOMPARE(editor.messages.shown[0],
                 (ShownMessage{"Невозможно открыть файл для сохранения!\n" +
                                   unwritable.toStdString() + ": " + std::strerror(ENOENT),
                               "Ошибка при сохранении файла"}));
        // The snapshot includes the log, so a failed save may not leave any written lines there
        // either.
        QVERIFY(Snapshot(editor) == before);
        QVERIFY(!std::filesystem::exists(unwritable.toStdString()));
    }

    void aFileNamedOnTheCommandLineOpensAsOpenDoes_data() {
        // A keyword rather than the bytes themselves: "font" stands for TwoGlyphFont and "short"
        // for ten bytes that end inside the header.
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("glyphCount");
        QTest::addColumn<std::string>("message");
        QTest::newRow("a font") << QByteArray("font") << true << 2 << std::string();
        QTest::newRow("a damaged font") << QByteArray("short") << true << 0 << std::string();
        QTest::newRow("a missing file")
            << QByteArray() << false << 0 << std::string("Невозможно открыть файл!");
    }

    void aFileNamedOnTheCommandLineOpensAsOpenDoes() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, exists);
        QFETCH(int, glyphCount);
        QFETCH(std::string, message);
        EditorFixture editor;
        const QString fileName =
            !exists ? editor.PathIn("missing.fnt")
                    : editor.WriteFont("named.fnt",
                                       contents == "font" ? TwoGlyphFont() : Bytes(10, 0x01));
        // Called directly, so no file dialog takes part.
        editor.Window().OpenFontFile(fileName);
        QCOMPARE(editor.Window().Document().GlyphCount(), glyphCount);
        if (glyphCount > 0) {
            QCOMPARE(editor.LogLines(), TwoGlyphReadLines);
            VerifyFileShown(editor, fileName);
            QVERIFY(editor.messages.shown.empty());
            // The checks below are for the rows that fail to load.
            return;
        }
        QCOMPARE(editor.messages.shown.size(), std::size_t{1});
        QCOMPARE(editor.messages.shown[0].caption, std::string("Ошибка при чтении файла"));
        // The text of the box, then the file and the system's reason.
        const std::string& shown = editor.messages.shown[0].text;
        // Searching backwards from position 0 is a starts-with test. The damaged font has an empty
        // expected message, which matches any text, so for that row only the caption is checked.
        QVERIFY2(shown.rfind(message, 0) == 0, shown.c_str());
        if (!exists) {
            QCOMPARE(shown, message + "\n" + fileName.toStdString() + ": " + std::strerror(ENOENT));
        }
        // What the path label shows while no file is open.
        QCOMPARE(editor.Find<ui::PathLabel>("FileNameLabel")->Path(), QStringLiteral("пусто"));
        QCOMPARE(editor.Find<ui::SymbolGrid>("StringGrid1")->rowCount(), 1);
        QVERIFY(editor.LogLines().isEmpty());
    }

    void aDroppedFontFileOpens_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a font file") << "dropped.fnt" << true;
        QTest::newRow("upper-case extension") << "DROPPED.FNT" << true;
        QTest::newRow("another kind of file") << "dropped.png" << false;
    }

    void aDroppedFontFileOpens() {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        EditorFixture editor;
        // The contents are a valid font in each row, so the file name alone decides whether the
        // drop is taken.
        const QString fileName = editor.WriteFont(name.toStdString(), TwoGlyphFont());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(fileName)});
        QWidget* target = editor.Find("ScrollBox1");
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QCOMPARE(enter.isAccepted(), opens);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Sent even when the enter event was refused, so the drop handler has to turn the file
        // away by itself.
        QApplication::sendEvent(target, &drop);
        QCOMPARE(editor.Window().Document().GlyphCount(), opens ? 2 : 0);
        if (opens) {
            VerifyFileShown(editor, fileName);
        }
    }

    void saveWritesToTheFileOfTheDocument_data() {
        QTest::addColumn<bool>("savedAsBefore");
        QTest::newRow("the file opened") << false;
        QTest::newRow("the file last saved as") << true;
    }

    void saveWritesToTheFileOfTheDocument() {
        QFETCH(bool, savedAsBefore);
        EditorFixture editor;
        // Three glyphs, which the log count below relies on.
        const QString opened = editor.WriteCopyableFont("opened.fnt", 3);
        editor.Open(opened);
        QString target = opened;
        if (savedAsBefore) {
            target = editor.PathIn("saved-as.fnt");
            editor.SaveAs(target);
        }
        // Read after the optional Save As, as is the log length, so that later differences come
        // from the edit and Save alone.
        const Bytes before = ReadFileBytes(target.toStdString());
        const int logLines = editor.LogLines().size();
        // A real edit this time, since the file must end up with different bytes; the next check
        // confirms that the edit set the mark.
        editor.CopyTestSymbol(2, QStringLiteral("W"));
        QCOMPARE(editor.Mark(), Changed);

        editor.Trigger("Save1");

        // Save itself must not ask for a name: the one request in the second row comes from the
        // earlier Save As.
        QCOMPARE(editor.dialogs.saveAsked, savedAsBefore ? 1 : 0);
        QVERIFY(ReadFileBytes(target.toStdString()) != before);
        // A separate document reads the file back, so the comparison covers what reached the disk
        // and not just the editor's memory.
        FontDocument saved;
        MemoryStructureLog log;
        QVERIFY(saved.LoadFont(target.toStdString(), log).Loaded());
        QVERIFY(saved.Glyphs() == editor.Window().Document().Glyphs());
        // One line for the font and three for its glyphs.
        QCOMPARE(editor.LogLines().size(), logLines + 4);
        VerifyFileShown(editor, target);
        QVERIFY(editor.messages.shown.empty());
    }

    // Without a name Save is Save As, which needs a font.
    void saveWithoutANameIsSaveAs() {
        EditorFixture editor;
        // An answer is ready, so if the dialog did open, copy.fnt could be written and both checks
        // below would notice.
        editor.dialogs.saveAnswers.push_back(editor.PathIn("copy.fnt"));
        editor.Trigger("Save1");
        QCOMPARE(editor.dialogs.saveAsked, 0);
        QVERIFY(!std::filesystem::exists(editor.PathIn("copy.fnt").toStdString()));
    }

    // A font without a name is offered a name of its own, in the folder last used: its family
    // and height, never the name of a file already there.
    void saveAsOfANewFontProposesANameOfItsOwn() {
        EditorFixture editor;
        // Opening this file makes the fixture's folder the one last used, where the proposal is
        // expected.
        editor.Open(editor.WriteFont("saved.fnt", PatternFont(20, 3)));
        editor.Trigger("New1");
        auto* dialog = editor.Find<QDialog>("NewFontDialog1");
        dialog->accept();
        QVERIFY(editor.Window().Document().GlyphCount() > 0);
        const auto& newFont = *editor.Find<ui::NewFontDialog>("NewFontDialog1");
        // The family without its spaces, a hyphen and the height: a family "Some Sans" at height
        // 16 would give "SomeSans-16".
        const QString stem = newFont.Family().remove(QLatin1Char(' ')) + QLatin1Char('-') +
                             QString::number(editor.Window().Document().Header().Height);
        // Takes the first choice of name, so the proposal has to move on to the "-2" form.
        editor.WriteFont((stem + QStringLiteral(".fnt")).toStdString(), PatternFont(20, 3));
        // Cancels the dialog, as only the suggested name matters here.
        editor.dialogs.saveAnswers.push_back(std::nullopt);
        editor.Trigger("SaveAs1");
        QCOMPARE(editor.dialogs.saveAsked, 1);
        QCOMPARE(editor.dialogs.saveSuggested,
                 editor.PathIn((stem + QStringLiteral("-2.fnt")).toStdString()));
    }

    void aFailedSaveKeepsTheMark() {
        EditorFixture editor;
        const QString folder = editor.PathIn("folder");
        QVERIFY(QDir().mkdir(folder));
        const QString opened = folder + QStringLiteral("/opened.fnt");
        // The font is copied into a folder of its own so that the folder can be removed while the
        // document still points into it.
        QVERIFY(QFile::copy(editor.WriteCopyableFont("source.fnt", 3), opened));
        editor.Open(opened);
        editor.CopyTestSymbol(1, QStringLiteral("W"));
        // The file goes first, because rmdir removes only an empty folder.
        QVERIFY(QFile::remove(opened));
        QVERIFY(QDir().rmdir(folder));
        editor.Trigger("Save1");
        QCOMPARE(editor.messages.shown.size(), std::size_t{1});
        QCOMPARE(editor.messages.shown[0].caption, std::string("Ошибка при сохранении файла"));
        QCOMPARE(editor.Mark(), Changed);
    }

    void commandsHaveTheirShortcuts_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Open") << "Open1" << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("Save") << "Save1" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("Save As") << "SaveAs1" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QTest::newRow("Exit") << "Exit1" << QKeySequence(Qt::CTRL | Qt::Key_Q);
    }

    void commandsHaveTheirShortcuts() {
        QFETCH(QString, action);
        QFETCH(QKeySequence, keys);
        EditorFixture editor;
        // Shortcuts reach only an active window, so keys sent earlier could be lost.
        QVERIFY(QTest::qWaitForWindowActive(&editor.Window()));
        editor.Open(editor.WriteFont("font.fnt", TwoGlyphFont()));
        bool triggered = false;
        QObject::connect(editor.Find<QAction>(action.toLatin1().constData()), &QAction::triggered,
                         [&triggered] { triggered = true; });
        // Puts the focus in the grid, which takes keys of its own, to show that the shortcuts work
        // from there.
        editor.Find("StringGrid1")->setFocus();
        QTest::keySequence(&editor.Window(), keys);
        QVERIFY(triggered);
    }

    void recentFilesListTheLastEightFonts() {
        // The list is kept in the settings, so entries from earlier tests or runs would otherwise
        // show up in it.
        QSettings(QStringLiteral("zarnik-font-editor"), QStringLiteral("zarnik-font-editor"))
            .clear();
        // Declared outside the inner block, so the files outlive the first editor and the second
        // can still open them.
        ScratchFolder fonts;
        const auto fontFile = [&fonts](const std::string& name) {
            WriteFileBytes(fonts / name, TwoGlyphFont());
            return QFile::decodeName((fonts / name).c_str());
        };
        // The expected list, newest first, kept in step with each command by hand.
        QStringList used;
        {
            EditorFixture editor;
            for (int i = 1; i <= 9; ++i) {
                used.prepend(fontFile("font" + std::to_string(i) + ".fnt"));
                editor.Open(used.first());
            }
            // Reopening font6 must move it to the front instead of listing it twice. With the
            // saved file on top there are then ten names, and the eight kept are saved, 6, 9, 8,
            // 7, 5, 4 and 3.
            editor.Open(used.at(3));
            used.move(3, 0);
            const QString saved = QFile::decodeName((fonts / "saved.fnt").c_str());
            editor.SaveAs(saved);
            used.prepend(saved);
        }
        // The first editor is gone by now, so this one can know the list only from the settings.
        EditorFixture editor;
        auto* recent = editor.Find<QMenu>("RecentFiles1");
        QStringList listed;
        for (const QAction* item : recent->actions()) {
            // Drops the leading "&1 " style number. Taking everything after the first space keeps
            // a path that contains spaces whole.
            listed << item->text().section(QLatin1Char(' '), 1);
        }
        QCOMPARE(listed, used.mid(0, 8));
        QCOMPARE(recent->actions().value(0)->text(), QStringLiteral("&1 ") + used.first());
        editor.Trigger("Open1");
        // Nothing is open in this editor yet, so the suggestion comes from the newest entry of the
        // list.
        QCOMPARE(editor.dialogs.openSuggested, used.first());

        // The third entry is font9. Opening it may reorder the menu but not the expected list, so
        // index 2 still names the same file below.
        recent->actions().at(2)->trigger();
        VerifyFileShown(editor, used.at(2));
        editor.Trigger("SaveAs1");
        // With a file open, Save As suggests that file rather than a newly made name.
        QCOMPARE(editor.dialogs.saveSuggested, used.at(2));
    }
};

ZARNIK_EDITOR_TEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
