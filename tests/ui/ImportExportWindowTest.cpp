// Fonts of other formats through the window: an import becomes a new document with the map it
// was read through, a refused one leaves the loaded font; an export writes a file that imports
// back to the same bytes and leaves the document as it was; the document's map is changed in
// the font's properties, remembered for its file and shown as each glyph's character.

#include "EditorFixture.hpp"
#include "FontModel.hpp"
#include "FontStandIns.hpp"
#include "FormatMessages.hpp"
#include "GridProbe.hpp"
#include "ImportDialog.hpp"
#include "PathLabel.hpp"
#include "SampleTextWindow.hpp"
#include "UserFolders.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

const QString Fixture = QStringLiteral(ZARNIK_UI_TEST_DATA "/ab.bdf");

// Glyphs whose nibbles beyond WidthPixels are blank, as BDF keeps them: an odd width, no width,
// negative spacing, and a header of its own.
Bytes ExportableFont() {
    // The first header value is the height, which the loops below repeat as 5.
    FontBytes bytes({5, 4, 1, -2, 3});
    const std::int32_t widths[] = {3, 4, 0, 1};
    const std::int32_t lefts[] = {0, -1, 2, 1};
    for (int n = 0; n < 4; ++n) {
        // Two pixels share a byte, rounded up: widths 3, 4, 0 and 1 take 2, 2, 0 and 1 bytes a
        // row. The value 1 - n runs from 1 down to -2.
        GlyphRecord glyph{widths[n], (widths[n] + 1) / 2, lefts[n], 1 - n, {}};
        glyph.Pixels.assign(static_cast<std::size_t>(glyph.WidthBytes * 5), 0);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < glyph.WidthPixels; ++x) {
                // Varies with column, row and glyph, so that a shifted row or a swapped glyph
                // shows: x 1, y 2, n 1 gives 12. The remainder keeps it within four bits.
                const auto value = static_cast<std::uint8_t>((x + 3 * y + 5 * n) % 16);
                // Even columns fill the high half of a byte and odd ones the low half, so two
                // pixels are joined by the or. At width 3, column 2 of row 1 goes to the high half
                // of byte 3, whose low half stays zero.
                glyph.Pixels[static_cast<std::size_t>(y * glyph.WidthBytes + x / 2)] |=
                    x % 2 == 0 ? static_cast<std::uint8_t>(value << 4) : value;
            }
        }
        bytes.Glyph(glyph);
    }
    return bytes.bytes();
}

// Imports source through the window with the map as the file gives it, or the one given.
void Import(EditorFixture& editor, const QString& source, const QString& map = {}) {
    // Trigger returns with the dialog open, so it can be filled from here. A failed QVERIFY
    // returns from this helper but not from the calling test.
    editor.Trigger("Import1");
    auto* dialog = editor.Find<ui::ImportDialog>("ImportDialog1");
    QVERIFY(dialog->isVisible());
    dialog->SetPath(source);
    // Without a map the file's own is used; with one the box has to be off for the typed text to
    // count.
    dialog->findChild<QCheckBox*>(QStringLiteral("OwnMapBox"))->setChecked(map.isEmpty());
    if (!map.isEmpty()) {
        dialog->findChild<QComboBox*>(QStringLiteral("ImportMapBox"))->setEditText(map);
    }
    // Ends the dialog as its OK button would; on return the import is done or refused, and the
    // tests look at once.
    dialog->accept();
}

QString ShownCharacter(EditorFixture& editor, int index) {
    // The grid has 16 columns: index 33 is column 1 of row 2. The probe is a temporary, so its
    // recording ends with this statement.
    GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1")).Click(index % 16, index / 16);
    return editor.Find<QLabel>("CharacterLabel")->text();
}

QString MapOf(EditorFixture& editor) {
    return QString::fromStdString(editor.Window().Model().CharacterMap().text);
}

} // namespace

// Each test opens an editor of its own, so maps and files of one test do not reach the next.
// Messages are collected by the fixture, where the tests count and read them.
class ImportExportWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, ahead of the first window.
    void initTestCase() { ui::InstallFontStandIns(); }

    void importedFontIsANewUnnamedChangedDocument() {
        EditorFixture editor;
        // A named, unchanged font is loaded first, so that the checks below show the import
        // replacing its name and its mark.
        editor.Open(editor.WriteFont("loaded.fnt", PatternFont(3, 4)));
        Import(editor, Fixture);
        QVERIFY(editor.messages.shown.empty());

        const FontDocument& document = editor.Window().Document();
        QCOMPARE(document.GlyphCount(), 223);
        QCOMPARE(document.Header().Height, 4);
        // The first place is 0x20, so A is at 0x41 - 0x20 = 33 and B at 34.
        QCOMPARE(document.Glyph(33).WidthPixels, 3);
        QCOMPARE(document.Glyph(33).SpaceRight, 1);
        QCOMPARE(document.Glyph(34).WidthPixels, 2);
        // Without a name the document is no longer tied to loaded.fnt.
        QCOMPARE(editor.Window().Model().FileName(), QString());
        QCOMPARE(editor.Find<ui::PathLabel>("FileNameLabel")->Path(), QStringLiteral("пусто"));
        QCOMPARE(editor.Mark(), QStringLiteral("Изменено"));
        // The import is no step of the undo history, though the document is marked as changed.
        QVERIFY(editor.Window().UndoStack().count() == 0);
        QCOMPARE(MapOf(editor), QStringLiteral("cp1251"));
        QCOMPARE(ShownCharacter(editor, 33), QStringLiteral("Символ 34: A, U+0041"));
        // A lies at its code less 0x20 but 0x98 at its code less 0x21, as one code between them
        // has no place. The index is 119, shown as 120 because glyphs are counted from 1.
        QCOMPARE(ShownCharacter(editor, 0x98 - 0x21),
                 QStringLiteral("Символ 120: нет в таблице символов"));
    }

    void importThroughAMapOfTheDialog() {
        EditorFixture editor;
        Import(editor, Fixture, QStringLiteral("BA"));
        QCOMPARE(editor.Window().Document().GlyphCount(), 2);
        // The first glyph is B, two pixels wide: the order is that of the map and not of the
        // character codes.
        QCOMPARE(editor.Window().Document().Glyph(0).WidthPixels, 2);
        QCOMPARE(MapOf(editor), QStringLiteral("BA"));
        QCOMPARE(ShownCharacter(editor, 1), QStringLiteral("Символ 2: A, U+0041"));
    }

    void refusedImportIsToldAndTheLoadedFontStays() {
        EditorFixture editor;
        const Bytes loaded = PatternFont(3, 4);
        const QString font = editor.WriteFont("loaded.fnt", loaded);
        editor.Open(font);
        // The ending promises BDF, but the contents decide.
        const QString notAFont = editor.WriteFont("notes.bdf", {'h', 'i', '\n'});
        Import(editor, notAFont);

        QCOMPARE(editor.messages.shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(editor.messages.shown[0].text),
                 QStringLiteral("Шрифт не импортирован из %1: это не шрифт BDF, PCF, PSF или "
                                "PNG. Загруженный шрифт остался без изменений.")
                     .arg(notAFont));
        // The same caption would not do for a warning: the tests tell refusals from warnings by
        // it.
        QCOMPARE(editor.messages.shown[0].caption, ui::ImportCaption);
        QCOMPARE(editor.Window().Document().GlyphCount(), 3);
        QCOMPARE(editor.Window().Model().FileName(), font);
        QCOMPARE(editor.Mark(), QString());
    }

    void exportedBdfImportsBackByteForByteAndLeavesTheDocument() {
        EditorFixture editor;
        const Bytes original = ExportableFont();
        const QString font = editor.WriteFont("four.fnt", original);
        editor.Open(font);
        editor.Trigger("Export1");
        auto* dialog = editor.Find<QDialog>("ExportDialog1");
        QVERIFY(dialog->isVisible());
        // The suggested name is that of the font in the same folder, with the ending changed from
        // fnt to bdf.
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("ExportFileField"))->text(),
                 editor.PathIn("four.bdf"));
        dialog->accept();

        // The map has more characters than the font has glyphs: said, and no refusal.
        QCOMPARE(editor.messages.shown.size(), std::size_t{1});
        QCOMPARE(editor.messages.shown[0].caption, ui::ExportWarningCaption);
        QVERIFY(QFileInfo::exists(editor.PathIn("four.bdf")));
        // An export does not become the document's file: name, mark and undo history stay as they
        // were after opening.
        QCOMPARE(editor.Window().Model().FileName(), font);
        QCOMPARE(editor.Mark(), QString());
        QCOMPARE(editor.Window().UndoStack().count(), 0);

        Import(editor, editor.PathIn("four.bdf"));
        QCOMPARE(editor.Window().Document().GlyphCount(), 4);
        QCOMPARE(MapOf(editor), QStringLiteral("cp1251"));
        // The imported document has no name yet, so it is saved under a new one.
        editor.SaveAs(editor.PathIn("back.fnt"));
        // Compares the whole file, header and spacing included. It can match because
        // ExportableFont leaves the unused halves of bytes at zero.
        QCOMPARE(ReadFileBytes(editor.PathIn("back.fnt").toStdString()), original);
    }

    void refusedExportIsToldAndWritesNothing() {
        EditorFixture editor;
        FontBytes bytes({4, 300, 0, 0, 0});
        bytes.Glyph(PatternGlyph(1, 300, 150, 4));
        editor.Open(editor.WriteFont("wide.fnt", bytes.bytes()));
        editor.Trigger("Export1");
        auto* dialog = editor.Find<QDialog>("ExportDialog1");
        // Chosen by position: the fifth entry is the format whose file would be wide.h, so the
        // number has to follow the order of the box.
        dialog->findChild<QComboBox*>(QStringLiteral("ExportFormatBox"))->setCurrentIndex(4);
        dialog->accept();
        QCOMPARE(editor.messages.shown.size(), std::size_t{1});
        QCOMPARE(editor.messages.shown[0].caption, ui::ExportCaption);
        // The message names the glyph by its number from 1 and gives its size, 300 by 4.
        QVERIFY2(editor.messages.shown[0].text.find("символ 1 (300 × 4 пикс.") != std::string::npos,
                 editor.messages.shown[0].text.c_str());
        QVERIFY(!QFileInfo::exists(editor.PathIn("wide.h")));
    }

    void propertiesChangeTheMapWhichTheFileKeeps() {
        EditorFixture editor;
        // Both files hold the same bytes, so a map that differs between them can come only from
        // the file's name.
        const QString first = editor.WriteFont("first.fnt", PatternFont(40, 4));
        const QString second = editor.WriteFont("second.fnt", PatternFont(40, 4));
        editor.Open(first);
        QCOMPARE(MapOf(editor), QStringLiteral("cp1251"));
        // The character itself is a blank, hence the two spaces before the comma.
        QCOMPARE(ShownCharacter(editor, 0), QStringLiteral("Символ 1:  , U+0020"));

        editor.Trigger("FontProperties1");
        auto* dialog = editor.Find<QDialog>("FontPropertiesDialog1");
        auto* map = dialog->findChild<QComboBox*>(QStringLiteral("FontMapBox"));
        QCOMPARE(map->currentText(), QStringLiteral("cp1251"));
        map->setEditText(QStringLiteral("U+0410-U+044F"));
        dialog->accept();
        QCOMPARE(MapOf(editor), QStringLiteral("U+0410-U+044F"));
        // No new click is needed: the cell chosen above is described anew when the map changes.
        // The letter is the Cyrillic one, U+0410.
        QCOMPARE(editor.Find<QLabel>("CharacterLabel")->text(),
                 QStringLiteral("Символ 1: А, U+0410"));
        // The map is no part of the file.
        QCOMPARE(editor.Mark(), QString());

        // The second file still has the default map, so the change made for the first has not
        // spread.
        editor.Open(second);
        QCOMPARE(MapOf(editor), QStringLiteral("cp1251"));
        editor.Open(first);
        QCOMPARE(MapOf(editor), QStringLiteral("U+0410-U+044F"));
        // Saved under another name, the font takes its map there.
        editor.SaveAs(editor.PathIn("third.fnt"));
        // Another font in between, so that the map of third.fnt has to be looked up again and is
        // not just left standing.
        editor.Open(second);
        editor.Open(editor.PathIn("third.fnt"));
        QCOMPARE(MapOf(editor), QStringLiteral("U+0410-U+044F"));
    }

    void tooltipAndSampleTextFollowTheMap() {
        EditorFixture editor;
        Import(editor, Fixture, QStringLiteral("BA"));
        auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        // Row 0, column 1 is the second glyph, which the map BA makes A.
        const QPoint centre = grid->visualRect(grid->model()->index(0, 1)).center();
        // Sent straight to the viewport, where an item view takes its tooltip events, so no
        // hovering time is needed.
        QHelpEvent help(QEvent::ToolTip, centre, grid->viewport()->mapToGlobal(centre));
        QApplication::sendEvent(grid->viewport(), &help);
        QVERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(QStringLiteral("<b>Символ 2</b>: A, U+0041")),
                 qPrintable(QToolTip::text()));

        editor.Trigger("SampleText1");
        auto* window = editor.Find<QWidget>("SampleTextWindow1");
        QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("SampleCodes"))->currentText(),
                 QStringLiteral("Символы шрифта"));
        // The text is in the opposite order to the glyphs, so each letter has to be found through
        // the map.
        window->findChild<QLineEdit*>(QStringLiteral("SampleText"))->setText(QStringLiteral("AB"));
        // A (3 wide, advance 4) then B (2 wide): columns 0 to 5.
        const QImage& line = static_cast<ui::SampleTextWindow*>(window)->Picture();
        // A's advance of 4 and B's 2 pixels make 6; the space to the right of the last glyph is
        // not counted.
        QCOMPARE(line.size(), QSize(6, 4));
        // The top row of A lights its middle pixel alone. Drawn by glyph order instead, B would
        // come first and light the corner too.
        QCOMPARE(line.pixel(1, 0), qRgb(255, 255, 255));
        QCOMPARE(line.pixel(0, 0), qRgb(0, 0, 0));
    }
};

ZARNIK_EDITOR_TEST_MAIN(ImportExportWindowTest)
#include "ImportExportWindowTest.moc"
