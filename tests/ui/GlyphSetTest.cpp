// The glyph set in the window: the grid's selection, the clipboard both ways, the Edit menu's
// commands on the glyphs, the glyph editor on several glyphs at once, and the grid's pictures.

#include "EditorFixture.hpp"
#include "FontStandIns.hpp"
#include "GlyphPicture.hpp"
#include "GlyphPixels.hpp"
#include "GridProbe.hpp"
#include "MemoStructureLog.hpp"
#include "SpinBoxEntry.hpp"
#include "SymbolGrid.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QSpinBox>
#include <QTest>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

constexpr int FontHeight = 8;

// Glyph n is n + 4 pixels wide, spacing n and -n, every nibble a pattern of its own.
QString WriteFontOf(EditorFixture& editor, int count) {
    FontBytes bytes({FontHeight, 9, 1, 2, 3});
    for (int n = 1; n <= count; ++n) {
        // The width repeats every nine glyphs and stays between 4 and 12 pixels: glyph 8 is 12
        // wide, glyph 9 is 4 and glyph 10 is 5 again. The byte count is half the width rounded up.
        GlyphRecord glyph = PatternGlyph(n, n % 9 + 4, (n % 9 + 5) / 2, FontHeight);
        // The spacing is different for every glyph, so a test can tell from it which glyph ended
        // up where even if two widths agree.
        glyph.SpaceLeft = n;
        glyph.SpaceRight = -n;
        bytes.Glyph(glyph);
    }
    return editor.WriteFont("font.fnt", bytes.bytes());
}

// Refers to the live document. Tests that compare with an earlier state copy the result into a
// FontDocument, as with opened below.
const FontDocument& DocumentOf(EditorFixture& editor) {
    return editor.Window().Document();
}

GridProbe Grid(EditorFixture& editor) {
    return GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1"));
}

// Shift and Control reach the grid with the click, so the same helper starts a selection, extends
// it or toggles a cell.
void ClickGlyph(EditorFixture& editor, int number, Qt::KeyboardModifiers modifiers = {}) {
    Grid(editor).Click((number - 1) % 16, (number - 1) / 16, Qt::LeftButton, modifiers);
}

// Turns glyph numbers into the (column, row) points that SelectedCells returns: 16 becomes (15, 0)
// and 18 becomes (1, 1). The order counts in the comparison.
QList<QPoint> CellsOf(std::initializer_list<int> numbers) {
    QList<QPoint> cells;
    for (int n : numbers) {
        cells << QPoint((n - 1) % 16, (n - 1) / 16);
    }
    return cells;
}

// Saves the font and loads the file into a fresh document, so a test compares what reached the
// disk and not what the window holds. A file that cannot be read ends the run, since this helper
// has to return a document.
FontDocument Saved(EditorFixture& editor, const std::string& name) {
    editor.SaveAs(editor.PathIn(name));
    FontDocument saved;
    MemoryStructureLog log;
    if (!saved.LoadFont(editor.PathIn(name).toStdString(), log).Loaded()) {
        qFatal("the saved font cannot be read");
    }
    return saved;
}

} // namespace

// Every test opens its own font in its own fixture. The clipboard is the exception, as it belongs
// to the application, so tests that paste put their own content there first.
class GlyphSetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::InstallFontStandIns(); }

    void selectionTakesRunsAndSingleCells() {
        EditorFixture editor;
        editor.Open(WriteFontOf(editor, 40));
        auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        // A run goes on from the end of one row to the start of the next.
        ClickGlyph(editor, 15);
        ClickGlyph(editor, 18, Qt::ShiftModifier);
        QCOMPARE(grid->SelectedCells(), CellsOf({15, 16, 17, 18}));
        // A click with Control on a selected cell takes it out of the run but still makes it the
        // current one.
        ClickGlyph(editor, 17, Qt::ControlModifier);
        QCOMPARE(grid->SelectedCells(), CellsOf({15, 16, 18}));
        // The current cell is the last one clicked: the one the commands work on.
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("17"));
        Grid(editor).Key(Qt::Key_Right, Qt::ShiftModifier);
        Grid(editor).Key(Qt::Key_Right, Qt::ShiftModifier);
        // The click on 17 is also the new anchor: extending with Shift from there drops 15 and 16
        // and selects from 17 to the current cell 19.
        QCOMPARE(grid->SelectedCells(), CellsOf({17, 18, 19}));
        Grid(editor).Key(Qt::Key_Up, Qt::ShiftModifier);
        // Up goes one row of sixteen back, from 19 to 3, past the anchor at 17. The run turns
        // around and reaches from 3 to 17.
        QCOMPARE(grid->SelectedCells(),
                 CellsOf({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
        Grid(editor).Key(Qt::Key_Right);
        // Without Shift the move from 3 to 4 gives up the run and leaves the current cell alone
        // selected.
        QCOMPARE(grid->SelectedCells(), CellsOf({4}));
        Grid(editor).Key(Qt::Key_A, Qt::ControlModifier);
        // Selecting all takes the 40 glyphs and not the blank cells that fill up the third row.
        QCOMPARE(grid->SelectedCells().size(), 40);
        QCOMPARE(grid->SelectedCells().last(), CellsOf({40}).first());
    }

    void copiedGlyphPastedOverAnotherIsSavedEqual() {
        EditorFixture editor;
        editor.Open(WriteFontOf(editor, 10));
        ClickGlyph(editor, 3);
        Grid(editor).Key(Qt::Key_C, Qt::ControlModifier);
        const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
        QVERIFY(clipboard->hasImage());
        const QImage image = qvariant_cast<QImage>(clipboard->imageData());
        // Converted first, because images of different formats do not compare equal even if they
        // look the same.
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                 ExpectedPicture(DocumentOf(editor).Glyph(2), FontHeight));

        ClickGlyph(editor, 7);
        Grid(editor).Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor.Find<QAction>("Undo1")->text(),
                 QStringLiteral("Отменить: вставка символа"));
        const FontDocument saved = Saved(editor, "pasted.fnt");
        // The records are compared whole, so the spacing has to come along with the pixels, and
        // both have to survive saving.
        QVERIFY(saved.Glyph(6) == saved.Glyph(2));
        QCOMPARE(saved.GlyphCount(), 10);
        editor.Trigger("Undo1");
        // Glyph 7 was written with a left spacing of 7, while the pasted glyph 3 brought a 3, so
        // this value shows that the old record is back.
        QCOMPARE(DocumentOf(editor).Glyph(6).SpaceLeft, 7);
    }

    void pastingRunsOverTheEndAppendsAndCutBlanks() {
        EditorFixture editor;
        editor.Open(WriteFontOf(editor, 5));
        ClickGlyph(editor, 1);
        ClickGlyph(editor, 3, Qt::ShiftModifier);
        // The three records are copied before the cut, which blanks them in the document.
        const std::vector<GlyphRecord> copied(DocumentOf(editor).Glyphs().begin(),
                                              DocumentOf(editor).Glyphs().begin() + 3);
        editor.Trigger("Cut1");
        for (int i = 0; i < 3; ++i) {
            const GlyphRecord& cut = DocumentOf(editor).Glyph(i);
            // Cutting keeps the glyph in its place with its width and only empties its pixels; the
            // top row stands in for the rest here.
            QCOMPARE(cut.WidthPixels, copied[static_cast<std::size_t>(i)].WidthPixels);
            for (int x = 0; x < cut.WidthPixels; ++x) {
                QCOMPARE(GlyphPixel(cut, x, 0), 0);
            }
        }
        ClickGlyph(editor, 4);
        editor.Trigger("Paste1");
        // Three glyphs pasted at 4 replace glyphs 4 and 5 and append the third as glyph 6. The
        // count also shows that the cut removed no glyph.
        QCOMPARE(DocumentOf(editor).GlyphCount(), 6);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(DocumentOf(editor).Glyph(3 + i) == copied[static_cast<std::size_t>(i)]);
        }
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("4"));
        editor.Trigger("Undo1");
        // The replaced glyphs and the appended one are a single step, so one undo brings the count
        // back to 5.
        QCOMPARE(DocumentOf(editor).GlyphCount(), 5);
    }

    // Glyphs copied from a taller font lose their bottom rows in a shorter one, and the other
    // way round gain blank rows there.
    void glyphsPastedIntoAFontOfAnotherHeightAreFittedAtTheBottom() {
        EditorFixture editor;
        editor.Open(WriteFontOf(editor, 3));
        // A copy, since opening the other font below replaces the document it comes from.
        const GlyphRecord copied = DocumentOf(editor).Glyph(0);
        ClickGlyph(editor, 1);
        editor.Trigger("Copy1");
        // Five rows against the eight of the first font, with a glyph of its own to paste over.
        FontBytes shorter({FontHeight - 3, 0, 0, 0, 0});
        shorter.Glyph(PatternGlyph(40, 4, 2, FontHeight - 3));
        editor.Open(editor.WriteFont("shorter.fnt", shorter.bytes()));
        ClickGlyph(editor, 1);
        editor.Trigger("Paste1");
        const GlyphRecord& pasted = DocumentOf(editor).Glyph(0);
        QCOMPARE(pasted.WidthPixels, copied.WidthPixels);
        // Glyph 1 has 3 bytes a row, so the five rows that fit are the first 3 * 5 = 15 of its 24
        // bytes.
        const std::size_t kept = static_cast<std::size_t>(copied.WidthBytes) * (FontHeight - 3);
        QVERIFY(pasted.Pixels ==
                std::vector<std::uint8_t>(copied.Pixels.begin(), copied.Pixels.begin() + kept));
        // Copies the shortened glyph, so the three rows lost on the way cannot come back in the
        // taller font and have to be blank there.
        editor.Trigger("Copy1");
        editor.Open(editor.PathIn("font.fnt"));
        ClickGlyph(editor, 2);
        editor.Trigger("Paste1");
        std::vector<std::uint8_t> grown(copied.Pixels.begin(), copied.Pixels.begin() + kept);
        grown.resize(static_cast<std::size_t>(copied.WidthBytes) * FontHeight, 0);
        QVERIFY(DocumentOf(editor).Glyph(1).Pixels == grown);
    }

    void anImageOnTheClipboardBecomesTheGlyphByItsLuminance() {
        EditorFixture editor;
        editor.Open(WriteFontOf(editor, 4));
        // Five columns of the sixteen greys, one pixel off each, and two rows more than the
        // font has: they are cut.
        QImage image(5, FontHeight + 2, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < 5; ++x) {
                // For a wanted intensity v the grey is 16 * v + 11 in even columns and 16 * v + 5
                // in odd ones, so its high nibble is still v. At (1, 2) v is 3 and the grey is 53,
                // which has to come out as 3 again.
                const int grey = 16 * ((x + y) % 16) + 8 + (x % 2 == 0 ? 3 : -3);
                image.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
        // The two ends of the range, white and black, overwrite the first two pixels of row 0.
        image.setPixel(0, 0, qRgb(255, 255, 255));
        image.setPixel(1, 0, qRgb(0, 0, 0));
        auto* data = new QMimeData;
        data->setImageData(image);
        // The clipboard takes ownership of the mime data, so it is not deleted here. It holds an
        // image and no glyph, which leaves the paste only the picture to work from.
        QGuiApplication::clipboard()->setMimeData(data);
        ClickGlyph(editor, 2);
        editor.Trigger("Paste1");
        const GlyphRecord& pasted = DocumentOf(editor).Glyph(1);
        QCOMPARE(pasted.WidthPixels, 5);
        QCOMPARE(pasted.WidthBytes, 3);
        QCOMPARE(pasted.Pixels.size(), std::size_t{3 * FontHeight});
        // An image carries no spacing, so glyph 2 keeps the one it had.
        QCOMPARE(pasted.SpaceLeft, 2);
        QCOMPARE(GlyphPixel(pasted, 0, 0), 15);
        QCOMPARE(GlyphPixel(pasted, 1, 0), 0);
        // Starts at row 1 because two pixels of row 0 were overwritten above.
        for (int y = 1; y < FontHeight; ++y) {
            for (int x = 0; x < 5; ++x) {
                QCOMPARE(GlyphPixel(pasted, x, y), (x + y) % 16);
            }
        }
    }

    void deleteInsertAndAddAreOneStepEach() {
        EditorFixture editor;
        editor.Open(WriteFontOf(editor, 10));
        const FontDocument opened = DocumentOf(editor);
        ClickGlyph(editor, 2);
        Grid(editor).Key(Qt::Key_Delete);
        QCOMPARE(DocumentOf(editor).GlyphCount(), 9);
        for (int i = 1; i < 9; ++i) {
            // Glyph 1 stays, and each glyph after the deleted one moves up by one place.
            QVERIFY(DocumentOf(editor).Glyph(i) == opened.Glyph(i + 1));
        }
        auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        QCOMPARE(grid->Cells(9, 0), QString());
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("2"));
        // The current cell stays at 2, where the former glyph 3 with its left spacing of 3 now
        // stands, so the labels have to be filled in again.
        QCOMPARE(editor.Text("LabeledFileSpaceLeft"), QStringLiteral("3"));
        editor.Trigger("Undo1");
        QVERIFY(DocumentOf(editor).Glyphs() == opened.Glyphs());
        QCOMPARE(grid->Cells(9, 0), QStringLiteral("10"));

        editor.Trigger("AddGlyph1");
        QCOMPARE(DocumentOf(editor).GlyphCount(), 11);
        const GlyphRecord& added = DocumentOf(editor).Glyph(10);
        // The new glyph is blank and as wide as the last one: glyph 10 is 5 pixels wide, while the
        // current glyph 2 is 6.
        QCOMPARE(added.WidthPixels, opened.Glyph(9).WidthPixels);
        QVERIFY(std::all_of(added.Pixels.begin(), added.Pixels.end(),
                            [](std::uint8_t b) { return b == 0; }));
        QCOMPARE(grid->Cells(10, 0), QStringLiteral("11"));
        editor.Trigger("Undo1");
        QCOMPARE(DocumentOf(editor).GlyphCount(), 10);

        Grid(editor).Key(Qt::Key_Insert);
        QCOMPARE(DocumentOf(editor).GlyphCount(), 11);
        // The inserted glyph goes in ahead of the old glyph 2, which becomes the third.
        QVERIFY(DocumentOf(editor).Glyph(2) == opened.Glyph(1));
        editor.Trigger("Undo1");
        QVERIFY(DocumentOf(editor).Glyphs() == opened.Glyphs());
        QCOMPARE(editor.Mark(), QString());
    }

    void movingTakesTheSelectionAndTheCurrentCellAlong() {
        EditorFixture editor;
        editor.Open(WriteFontOf(editor, 6));
        const FontDocument opened = DocumentOf(editor);
        ClickGlyph(editor, 2);
        ClickGlyph(editor, 3, Qt::ShiftModifier);
        Grid(editor).Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        // Moving 2 and 3 one place to the right lets glyph 4 step in front of them, so the order
        // becomes 1, 4, 2, 3, 5, 6.
        QVERIFY(DocumentOf(editor).Glyph(1) == opened.Glyph(3));
        QVERIFY(DocumentOf(editor).Glyph(2) == opened.Glyph(1));
        QVERIFY(DocumentOf(editor).Glyph(3) == opened.Glyph(2));
        QCOMPARE(editor.Find<ui::SymbolGrid>("StringGrid1")->SelectedCells(), CellsOf({3, 4}));
        // Glyph 3 was clicked last and was the current one; it now stands in place 4 and is still
        // current.
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("4"));
        editor.Trigger("MoveLeft1");
        // Moving back is a step of its own and not an undo, so the stack still has a move on top
        // although the order is the original one.
        QVERIFY(DocumentOf(editor).Glyphs() == opened.Glyphs());
        QCOMPARE(editor.Find<QAction>("Undo1")->text(),
                 QStringLiteral("Отменить: перемещение символа"));
    }

    void theGlyphLimitRefusesWithAMessage() {
        EditorFixture editor;
        editor.Open(WriteFontOf(editor, 223));
        const FontDocument opened = DocumentOf(editor);
        editor.Trigger("AddGlyph1");
        editor.Trigger("InsertBlank1");
        // Adding and inserting are each refused with one message, and neither leaves a step
        // behind.
        QCOMPARE(editor.messages.shown.size(), std::size_t{2});
        QCOMPARE(editor.messages.shown.front().text,
                 std::string("В шрифте может быть не больше 223 символов: изменение не сделано."));
        QVERIFY(DocumentOf(editor).Glyphs() == opened.Glyphs());
        QVERIFY(!editor.Window().UndoStack().canUndo());
    }

    void selectedGlyphsTakeTheSpacingAtOnce() {
        EditorFixture editor;
        editor.Open(WriteFontOf(editor, 8));
        ClickGlyph(editor, 1);
        ClickGlyph(editor, 4, Qt::ShiftModifier);
        editor.Trigger("EditGlyph1");
        auto* left = editor.Find<QSpinBox>("SpaceLeftBox");
        // The four glyphs' spacing differs: the box shows none.
        QCOMPARE(left->text().trimmed(), QString());
        EnterValue(left, 3);
        for (int i = 0; i < 8; ++i) {
            // The first four glyphs all take the 3, although their spacing was 1 to 4; glyphs 5 to
            // 8 keep their own number, and the right spacing is untouched throughout.
            QCOMPARE(DocumentOf(editor).Glyph(i).SpaceLeft, i < 4 ? 3 : i + 1);
            QCOMPARE(DocumentOf(editor).Glyph(i).SpaceRight, -(i + 1));
        }
        QCOMPARE(left->value(), 3);
        editor.Trigger("Undo1");
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(DocumentOf(editor).Glyph(i).SpaceLeft, i + 1);
        }
        // One undo was enough to empty the stack, so the four changes were a single step.
        QVERIFY(!editor.Window().UndoStack().canUndo());
        QTest::mouseClick(editor.Find<QAbstractButton>("ClearButton"), Qt::LeftButton);
        // The new step replaces the one that could have been redone, so a count of 1 means that
        // clearing four glyphs was one step as well.
        QCOMPARE(editor.Window().UndoStack().count(), 1);
        for (int i = 0; i < 8; ++i) {
            const GlyphRecord& glyph = DocumentOf(editor).Glyph(i);
            bool blank = true;
            for (int y = 0; y < FontHeight; ++y) {
                for (int x = 0; x < glyph.WidthPixels; ++x) {
                    blank = blank && GlyphPixel(glyph, x, y) == 0;
                }
            }
            // The unselected glyphs must still have ink, which guards against clearing the whole
            // font.
            QCOMPARE(blank, i < 4);
        }
    }

    // Two rows at the top move the whole font down; trimming then takes them off again, and
    // every row that was blank in all glyphs at the top or the bottom with them.
    void rowsAtTheTopAndTrimmingAreOneStepEach() {
        EditorFixture editor;
        editor.Open(WriteFontOf(editor, 5));
        const FontDocument opened = DocumentOf(editor);
        editor.Trigger("FontProperties1");
        auto* dialog = editor.Find<QDialog>("FontPropertiesDialog1");
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->findChild<QSpinBox*>(QStringLiteral("HeightBox"))->setValue(FontHeight + 2);
        // With this box checked the two new rows go above the pixels instead of below them.
        dialog->findChild<QCheckBox*>(QStringLiteral("TopRowsBox"))->setChecked(true);
        dialog->accept();
        for (int i = 0; i < 5; ++i) {
            const GlyphRecord& moved = DocumentOf(editor).Glyph(i);
            // Two rows of zero bytes followed by the old pixels unchanged: for glyph 1, with 3
            // bytes a row, 6 zeros and then its 24 bytes.
            std::vector<std::uint8_t> expected(2 * static_cast<std::size_t>(moved.WidthBytes), 0);
            expected.insert(expected.end(), opened.Glyph(i).Pixels.begin(),
                            opened.Glyph(i).Pixels.end());
            QVERIFY(moved.Pixels == expected);
        }
        QCOMPARE(editor.Text("LabeledFileHeight"), QString::number(FontHeight + 2));
        editor.Trigger("TrimRows1");
        const BlankRowCount blank = opened.BlankRows();
        // The two added rows are blank in every glyph and go as well, so the result depends only
        // on the blank rows of the font as it was opened.
        QCOMPARE(DocumentOf(editor).Header().Height, FontHeight - blank.top - blank.bottom);
        QCOMPARE(DocumentOf(editor).BlankRows().top, 0);
        editor.Trigger("Undo1");
        // The first undo takes back only the trimming, and the second the rows added at the top.
        QCOMPARE(DocumentOf(editor).Header().Height, FontHeight + 2);
        editor.Trigger("Undo1");
        QVERIFY(DocumentOf(editor).Glyphs() == opened.Glyphs());
        QCOMPARE(DocumentOf(editor).Header(), opened.Header());
    }

    void eachCellPaintsItsGlyphsPicture() {
        EditorFixture editor;
        editor.Open(WriteFontOf(editor, 3));
        auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        // Moves the selection to glyph 3, so that the cell of glyph 2 is painted without
        // highlighting.
        ClickGlyph(editor, 3);
        const QImage shown =
            grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const GlyphRecord& glyph = DocumentOf(editor).Glyph(1);
        // Glyph 2 is 6 x 8: 1:1 at the cell's right edge, in the middle from top to bottom.
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        const QImage expected = ExpectedPicture(glyph, FontHeight);
        // right() is the last column inside the cell, hence the + 1: a picture 6 wide covers
        // right() - 5 to right(). Vertically it starts 3 rows above the centre and ends 4 below
        // it.
        const QPoint corner(cell.right() - expected.width() + 1,
                            cell.center().y() - (FontHeight - 1) / 2);
        // The number's text stands at the left: the last columns show the glyph untouched.
        for (int y = 0; y < FontHeight; ++y) {
            for (int x = 3; x < expected.width(); ++x) {
                QCOMPARE(shown.pixel(corner + QPoint(x, y)), expected.pixel(x, y));
            }
        }
        QCOMPARE(grid->item(0, 1)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("2"));
    }

    void aLargeGlyphIsScaledDownByWholePixels() {
        // 50 x 30 in a cell of 21 x 13: every third pixel, 17 x 10.
        const GlyphRecord glyph = PatternGlyph(5, 50, 25, 30);
        // Each side needs a divisor of 3, as 50 / 21 and 30 / 13 both round up to 3. The size then
        // rounds up too: 50 / 3 gives 17 columns and 30 / 3 gives 10 rows.
        const QImage picture = ui::CellGlyphPicture(glyph, 30, QSize(21, 13));
        QCOMPARE(picture.size(), QSize(17, 10));
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 17; ++x) {
                // Picture pixels are picked and not averaged, so each keeps a grey that occurs in
                // the glyph; the last column, 16, comes from glyph column 48.
                QCOMPARE(picture.pixel(x, y), GreyOf(GlyphPixel(glyph, 3 * x, 3 * y)));
            }
        }
        // Given a height of 12, the glyph fits the cell exactly and is not scaled down.
        QCOMPARE(ui::CellGlyphPicture(glyph, 12, QSize(50, 12)).size(), QSize(50, 12));
    }
};

// Gives this file a main function of its own, so it is built as a program separate from the glyph
// editor's tests.
QTEST_MAIN(GlyphSetTest)
#include "GlyphSetTest.moc"
