/*
 * Drives the glyph editor window and the font properties dialog through their actions, mouse,
 * wheel and key events, then checks the outcome in the document, the labels, the undo stack and
 * the painted pixels. Every test builds its own EditorFixture, so no document or undo step carries
 * over to the next. Most go through EditGlyph, which writes a small font, opens it, selects a
 * glyph and opens the editor in that order, since the action stays disabled until a font is open.
 * States to compare with later are taken as copies, because GlyphOf and Document() refer to the
 * live document.
 */
#include "EditorFixture.hpp"
#include "FontStandIns.hpp"
#include "GlyphCanvas.hpp"
#include "GlyphPixels.hpp"
#include "GridProbe.hpp"
#include "PanelStatusBar.hpp"
#include "PreviewImage.hpp"
#include "SpinBoxEntry.hpp"
#include "SymbolGrid.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

constexpr int FontHeight = 8;
// Twelve glyphs take only the first twelve of the sixteen cells in the grid's top row, so the
// cells after them are blank. Their widths run from 5 to 16 pixels.
constexpr int GlyphCount = 12;

// Glyph n is n + 4 pixels wide in ceil((n + 4) / 2) bytes a row, every nibble a pattern.
QString WriteEditableFont(EditorFixture& editor) {
    // The third header value, 1, is the one that ABox replaces in the font properties test; 9, 2
    // and 3 have to come through that edit unchanged.
    FontBytes bytes({FontHeight, 9, 1, 2, 3});
    for (int n = 1; n <= GlyphCount; ++n) {
        // (n + 5) / 2 is half of n + 4 rounded up: glyph 5 is 9 pixels wide in 5 bytes with one
        // nibble of padding, glyph 12 is 16 wide in 8 bytes with none.
        bytes.Glyph(PatternGlyph(n, n + 4, (n + 5) / 2, FontHeight));
    }
    return editor.WriteFont("font.fnt", bytes.bytes());
}

// The first status bar panel carries the modified mark: a word while the document differs from its
// clean state, and an empty text otherwise.
QString Mark(EditorFixture& editor) {
    return editor.Find<ui::PanelStatusBar>("StatusBar")->PanelText(0);
}

// Numbers count from 1 as on the labels, while the document counts from 0. The result refers into
// the live document, so a caller that needs the state from before an edit has to copy it into a
// GlyphRecord value.
const GlyphRecord& GlyphOf(EditorFixture& editor, int number) {
    return editor.Window().Document().Glyph(number - 1);
}

// Opens the font, selects glyph number in the grid and opens the glyph editor at that zoom.
ui::GlyphCanvas* EditGlyph(EditorFixture& editor, int number, int zoom) {
    // The font comes first: without one the grid has no glyph to select and EditGlyph1 is
    // disabled.
    editor.Open(WriteEditableFont(editor));
    // The grid is sixteen cells wide, so glyph 12 lies in column 11 of row 0, and a glyph 17 would
    // lie in column 0 of row 1.
    GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1"))
        .Click((number - 1) % 16, (number - 1) / 16);
    editor.Trigger("EditGlyph1");
    auto* window = editor.Find("GlyphEditor1");
    if (!QTest::qWaitForWindowExposed(window)) {
        // QVERIFY leaves a function with a plain return, which does not compile where a value is
        // returned, so a window that fails to show aborts the run here.
        qFatal("the glyph editor was not shown");
    }
    // Opening the editor chooses a zoom by the glyph's size, so the wanted zoom is set only after
    // the window is up.
    editor.Find<QSpinBox>("ZoomBox")->setValue(zoom);
    return editor.Find<ui::GlyphCanvas>("GlyphCanvas");
}

// Goes through the spin box as a user would, so the canvas gets its drawing intensity by the same
// path as in use.
void SetIntensity(EditorFixture& editor, int intensity) {
    editor.Find<QSpinBox>("IntensityBox")->setValue(intensity);
}

// The nibbles of a glyph that differ between two states, as "x,y".
QStringList ChangedPixels(const GlyphRecord& before, const GlyphRecord& after) {
    QStringList changed;
    for (int y = 0; y < FontHeight; ++y) {
        // Runs to 2 * WidthBytes and not to WidthPixels, so a stray write into the padding nibble
        // is reported too. Both records are read over the width of the first, so they must have
        // the same bytes a row.
        for (int x = 0; x < 2 * before.WidthBytes; ++x) {
            if (GlyphPixel(before, x, y) != GlyphPixel(after, x, y)) {
                changed << QStringLiteral("%1,%2").arg(x).arg(y);
            }
        }
    }
    return changed;
}

} // namespace

// QTest runs each private slot as a test, except initTestCase and the slots ending in _data; a
// _data slot supplies the rows for the test of the same name.
class GlyphEditorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::InstallFontStandIns(); }

    void opensForTheShownGlyphOnly() {
        EditorFixture editor;
        QVERIFY(!editor.Find<QAction>("EditGlyph1")->isEnabled());
        QVERIFY(!editor.Find<QAction>("FontProperties1")->isEnabled());
        // Triggered although disabled: the editor window already exists at this point and has to
        // stay hidden.
        editor.Trigger("EditGlyph1");
        QVERIFY(!editor.Find("GlyphEditor1")->isVisible());

        editor.Open(WriteEditableFont(editor));
        QVERIFY(editor.Find<QAction>("EditGlyph1")->isEnabled());
        QCOMPARE(editor.Find<QAction>("EditGlyph1")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+E")));
        // Nothing was clicked in the grid, so the editor opens for glyph 1, the one shown right
        // after a font is opened.
        editor.Trigger("EditGlyph1");
        auto* window = editor.Find("GlyphEditor1");
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Редактор символа"));
        QCOMPARE(editor.Find<QLabel>("GlyphLabel")->text(), QStringLiteral("Символ 1"));
        // Glyph 1 is 5 x 8: the largest zoom up to 32 that fits 512 x 512.
        QCOMPARE(editor.Find<QSpinBox>("ZoomBox")->value(), 32);
        // The canvas takes one zoom x zoom square for each pixel, here 160 x 256. Zoom 64 would
        // still fit 512 x 512 with 320 x 512, so this also checks the cap of 32.
        QCOMPARE(editor.Find<ui::GlyphCanvas>("GlyphCanvas")->size(), QSize(5 * 32, 8 * 32));
    }

    void opensByEnterOnTheGridAndByDoubleClickOnThePreview_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("enter on the grid") << true;
        QTest::newRow("double-click on the preview") << false;
    }

    void opensByEnterOnTheGridAndByDoubleClickOnThePreview() {
        QFETCH(bool, byEnter);
        EditorFixture editor;
        editor.Open(WriteEditableFont(editor));
        GridProbe grid(*editor.Find<ui::SymbolGrid>("StringGrid1"));
        // Column 6 of row 0 is glyph 7. A choice other than the first glyph shows that both ways
        // of opening use the selection and not a default.
        grid.Click(6, 0);
        if (byEnter) {
            grid.Key(Qt::Key_Return);
        } else {
            QTest::mouseDClick(editor.Find("Image1"), Qt::LeftButton, {}, QPoint(2, 2));
        }
        QVERIFY(QTest::qWaitForWindowExposed(editor.Find("GlyphEditor1")));
        QCOMPARE(editor.Find<QLabel>("GlyphLabel")->text(), QStringLiteral("Символ 7"));
    }

    void enterOnABlankCellOpensNothing() {
        EditorFixture editor;
        editor.Open(WriteEditableFont(editor));
        GridProbe grid(*editor.Find<ui::SymbolGrid>("StringGrid1"));
        // Column 15 of row 13 is cell 13 * 16 + 15 + 1 = 224, far beyond the twelve glyphs of the
        // font.
        grid.Click(15, 13);
        grid.Key(Qt::Key_Return);
        QVERIFY(!editor.Find("GlyphEditor1")->isVisible());
    }

    void everyControlIsAnnouncedByName() {
        EditorFixture editor;
        EditGlyph(editor, 1, 8);
        QStringList names;
        for (QWidget* control : editor.Find("GlyphEditor1")->findChildren<QWidget*>()) {
            // Only the canvas, the buttons and the spin boxes are held to having a name. The
            // children found also include inner parts such as a spin box's line edit, which are
            // passed over.
            const bool announced = qobject_cast<QAbstractButton*>(control) != nullptr ||
                                   qobject_cast<QSpinBox*>(control) != nullptr ||
                                   qobject_cast<ui::GlyphCanvas*>(control) != nullptr;
            if (announced) {
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
                QVERIFY(accessible != nullptr);
                const QString name = accessible->text(QAccessible::Name);
                // The object name goes into the failure text, since an empty accessible name alone
                // would not tell which control lacks one.
                QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
                names << name;
            }
        }
        // The loop above proves only that the names are not empty; this list pins the exact
        // wording for a sample of them, with both ends of the swatch row.
        for (const QString& expected :
             {QStringLiteral("Пиксели символа"), QStringLiteral("Масштаб"),
              QStringLiteral("Яркость"), QStringLiteral("Яркость 0"), QStringLiteral("Яркость 15"),
              QStringLiteral("Ширина символа"), QStringLiteral("Пикселей слева"),
              QStringLiteral("Пикселей справа"), QStringLiteral("Сдвинуть влево"),
              QStringLiteral("Очистить")}) {
            QVERIFY2(names.contains(expected), qPrintable(expected));
        }
    }

    void ctrlWheelZooms() {
        EditorFixture editor;
        ui::GlyphCanvas* canvas = EditGlyph(editor, 1, 8);
        // The pixel delta is left empty, so the angle delta carries the movement: 240 is two wheel
        // notches of 120, and each notch is worth one zoom step, from 8 to 10.
        QWheelEvent wheel(QPointF(5, 5), canvas->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, 240), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(canvas, &wheel);
        QCOMPARE(editor.Find<QSpinBox>("ZoomBox")->value(), 10);
        QCOMPARE(canvas->size(), QSize(5 * 10, FontHeight * 10));
    }

    // A selection left over once the font is released must not reach into the empty document.
    void aReleasedFontIsNotReadThroughAStaleCell() {
        EditorFixture editor;
        editor.Open(WriteEditableFont(editor));
        GridProbe grid(*editor.Find<ui::SymbolGrid>("StringGrid1"));
        grid.Click(3, 0);
        // Closing releases the font, but the window object lives on in the fixture, so its
        // document can still be asked and its grid still clicked.
        editor.Window().close();
        QCOMPARE(editor.Window().Document().GlyphCount(), 0);
        grid.Click(5, 0);
        // The label still says 4 from the click at column 3: once the document is empty, the click
        // at column 5 must not show a glyph 6.
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("4"));
        QTest::mouseDClick(editor.Find("Panel1"), Qt::LeftButton);
        // The count covers the whole test, so the double-click on the panel brings up exactly one
        // message and the steps before it none.
        QCOMPARE(editor.messages.shown.size(), std::size_t{1});
        QVERIFY(!editor.Find<QAction>("EditGlyph1")->isEnabled());
    }

    // Each row gives a zoom, the glyph pixel to hit and the point inside that pixel's square, from
    // 0 to zoom - 1 in both directions. Even and odd columns are both covered because they are the
    // two nibbles of one byte.
    void clickSetsExactlyThatNibble_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QPoint>("inSquare");
        // QTest takes the point (0, 0) for the widget's centre, so no row clicks there.
        QTest::newRow("zoom 1, second column") << 1 << QPoint(1, 0) << QPoint(0, 0);
        // Clicks at (1, 1), inside the first square but off the widget's own origin.
        QTest::newRow("zoom 4, top left") << 4 << QPoint(0, 0) << QPoint(1, 1);
        QTest::newRow("zoom 3, odd column, square's last point")
            << 3 << QPoint(3, 2) << QPoint(2, 2);
        QTest::newRow("zoom 6, even column, square's first point")
            << 6 << QPoint(4, 5) << QPoint(0, 0);
        // The click lands at (8 * 13 + 12, 7 * 13 + 12) = (116, 103), the very last point of a
        // canvas of 117 x 104.
        QTest::newRow("zoom 13, bottom right corner pixel") << 13 << QPoint(8, 7) << QPoint(12, 12);
        // Column 7 is the last odd one of a glyph 9 pixels wide; it shares its byte with column 6.
        QTest::newRow("zoom 64, odd last column") << 64 << QPoint(7, 1) << QPoint(31, 40);
    }

    void clickSetsExactlyThatNibble() {
        QFETCH(int, zoom);
        QFETCH(QPoint, pixel);
        QFETCH(QPoint, inSquare);
        EditorFixture editor;
        // Glyph 5 is 9 pixels wide in 5 bytes: one padding nibble a row.
        ui::GlyphCanvas* canvas = EditGlyph(editor, 5, zoom);
        // A copy, since a reference would follow the click and the comparison below would find no
        // change.
        const GlyphRecord before = GlyphOf(editor, 5);
        SetIntensity(editor, 9);
        // At zoom 6, pixel (4, 5) with offset (0, 0) gives the point (24, 30). One point further
        // left would already belong to column 3.
        const QPoint at = pixel * zoom + inSquare;
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at);

        // The pattern may already hold 9 at this pixel, and then nothing may change. Otherwise the
        // list has this one entry, so neighbours and padding are checked along with it.
        QCOMPARE(ChangedPixels(before, GlyphOf(editor, 5)),
                 GlyphPixel(before, pixel.x(), pixel.y()) == 9
                     ? QStringList()
                     : QStringList({QStringLiteral("%1,%2").arg(pixel.x()).arg(pixel.y())}));
        QCOMPARE(GlyphPixel(GlyphOf(editor, 5), pixel.x(), pixel.y()), 9);
        QCOMPARE(GlyphOf(editor, 5).WidthBytes, before.WidthBytes);
        // The main window follows at once.
        QCOMPARE(editor.Find<ui::PreviewImage>("Image1")->Picture(),
                 ExpectedPicture(GlyphOf(editor, 5), FontHeight));
        // The canvas shows the square in the new grey.
        const QImage shown = canvas->grab().toImage();
        // Reads the middle of the square, away from its borders; at zoom 1 the offset is 0 and the
        // single point is read.
        QCOMPARE(shown.pixel(pixel * zoom + QPoint(zoom / 2, zoom / 2)), GreyOf(9));
    }

    void dragDrawsAGapFreeLineAsOneStep() {
        EditorFixture editor;
        ui::GlyphCanvas* canvas = EditGlyph(editor, 12, 4);
        SetIntensity(editor, 15);
        // The whole document is copied before the clearing, because the second undo at the end has
        // to bring back exactly this state.
        const FontDocument before = editor.Window().Document();
        // Clear the glyph first so that every pixel of the line shows.
        QTest::mouseClick(editor.Find<QAbstractButton>("ClearButton"), Qt::LeftButton);
        const GlyphRecord cleared = GlyphOf(editor, 12);

        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(1, 1));
        // (62, 13) at zoom 4 is pixel (15, 3). The single move leaves fourteen columns between the
        // ends that received no mouse event of their own.
        QTest::mouseMove(canvas, QPoint(15 * 4 + 2, 3 * 4 + 1));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(15 * 4 + 2, 3 * 4 + 1));

        // One jump of the mouse from (0, 0) to (15, 3) still inks one pixel in every column.
        const GlyphRecord& drawn = GlyphOf(editor, 12);
        // Sixteen changes over sixteen columns, together with the count of one for each column
        // below, rule out both gaps and doubled pixels.
        QCOMPARE(ChangedPixels(cleared, drawn).size(), 16);
        for (int x = 0; x <= 15; ++x) {
            int inColumn = 0;
            for (int y = 0; y < FontHeight; ++y) {
                inColumn += GlyphPixel(drawn, x, y) == 15 ? 1 : 0;
            }
            QCOMPARE(inColumn, 1);
        }
        QCOMPARE(GlyphPixel(drawn, 0, 0), 15);
        QCOMPARE(GlyphPixel(drawn, 15, 3), 15);

        // The press, the move and the release make one step, named after drawing, which lies on
        // top of the separate clearing step.
        QCOMPARE(editor.Find<QAction>("Undo1")->text(), QStringLiteral("Отменить: рисование"));
        editor.Trigger("Undo1");
        QVERIFY(GlyphOf(editor, 12) == cleared);
        QCOMPARE(editor.Find<QAction>("Undo1")->text(), QStringLiteral("Отменить: очистка"));
        editor.Trigger("Undo1");
        QVERIFY(editor.Window().Document().Glyphs() == before.Glyphs());
        // With both steps undone the document is back at its state on opening, so the modified
        // mark goes out again.
        QCOMPARE(Mark(editor), QString());
    }

    void anUndoWhileTheButtonIsHeldEndsTheStroke() {
        EditorFixture editor;
        ui::GlyphCanvas* canvas = EditGlyph(editor, 12, 4);
        QTest::mouseClick(editor.Find<QAbstractButton>("ClearButton"), Qt::LeftButton);
        const GlyphRecord cleared = GlyphOf(editor, 12);
        SetIntensity(editor, 15);
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(1, 1));
        // Reaches pixel (4, 0) with the button still down, so the undo below arrives in the middle
        // of a stroke.
        QTest::mouseMove(canvas, QPoint(4 * 4 + 1, 1));
        editor.Trigger("Undo1");
        // The undo takes back the unfinished stroke and nothing more: the clearing is still there
        // and is the next step to undo.
        QCOMPARE(editor.Find<QAction>("Undo1")->text(), QStringLiteral("Отменить: очистка"));
        QVERIFY(GlyphOf(editor, 12) == cleared);
        // Moves before the release draw nothing, on the canvas or in the glyph.
        QTest::mouseMove(canvas, QPoint(9 * 4 + 1, 1));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(9 * 4 + 1, 1));
        QVERIFY(GlyphOf(editor, 12) == cleared);
        // The point (38, 2) lies in the square of pixel (9, 0), where the last move ended.
        // Checking the painted image as well catches a stroke that is only drawn on the canvas and
        // not stored in the glyph.
        QCOMPARE(canvas->grab().toImage().pixel(9 * 4 + 2, 2), GreyOf(0));
    }

    void rightButtonClearsAndCtrlClickPicks() {
        EditorFixture editor;
        ui::GlyphCanvas* canvas = EditGlyph(editor, 3, 10);
        const GlyphRecord before = GlyphOf(editor, 3);
        const std::uint8_t under = GlyphPixel(before, 2, 1);

        // The point (25, 15) at zoom 10 is pixel (2, 1). Picking takes its value into the spin box
        // and checks the matching swatch, but must neither alter the glyph nor leave an undo step.
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(25, 15));
        QCOMPARE(editor.Find<QSpinBox>("IntensityBox")->value(), int{under});
        QVERIFY(editor.Find<QAbstractButton>(qPrintable(QStringLiteral("Swatch%1").arg(under)))
                    ->isChecked());
        QVERIFY(GlyphOf(editor, 3) == before);
        QVERIFY(!editor.Window().UndoStack().canUndo());

        QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(35, 15));
        QCOMPARE(GlyphPixel(GlyphOf(editor, 3), 3, 1), 0);
        // The pattern may already be 0 at (3, 1), in which case clearing it changes nothing.
        QCOMPARE(ChangedPixels(before, GlyphOf(editor, 3)).size(),
                 GlyphPixel(before, 3, 1) == 0 ? 0 : 1);
    }

    void swatchesSetTheIntensity() {
        EditorFixture editor;
        ui::GlyphCanvas* canvas = EditGlyph(editor, 2, 10);
        // A swatch and the spin box hold the same intensity, so a click on one has to show in the
        // other and count for the next stroke.
        QTest::mouseClick(editor.Find<QAbstractButton>("Swatch4"), Qt::LeftButton);
        QCOMPARE(editor.Find<QSpinBox>("IntensityBox")->value(), 4);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(GlyphPixel(GlyphOf(editor, 2), 0, 0), 4);
    }

    void keysMoveTheCursorAndDraw() {
        EditorFixture editor;
        ui::GlyphCanvas* canvas = EditGlyph(editor, 4, 8);
        SetIntensity(editor, 11);
        canvas->setFocus();
        // The cursor starts at (0, 0), so two steps right and one down lead to (2, 1). Moving by
        // itself draws nothing; Space and Delete act on the pixel under the cursor.
        QTest::keyClick(canvas, Qt::Key_Right);
        QTest::keyClick(canvas, Qt::Key_Right);
        QTest::keyClick(canvas, Qt::Key_Down);
        QCOMPARE(canvas->CursorPixel(), QPoint(2, 1));
        QTest::keyClick(canvas, Qt::Key_Space);
        QCOMPARE(GlyphPixel(GlyphOf(editor, 4), 2, 1), 11);
        QTest::keyClick(canvas, Qt::Key_Left);
        QTest::keyClick(canvas, Qt::Key_Delete);
        QCOMPARE(GlyphPixel(GlyphOf(editor, 4), 1, 1), 0);
        QTest::keyClick(canvas, Qt::Key_Up);
        // The first Up goes from row 1 to row 0, and the second has to stay there instead of
        // leaving the glyph.
        QTest::keyClick(canvas, Qt::Key_Up);
        QCOMPARE(canvas->CursorPixel(), QPoint(1, 0));
        // A hex digit typed on the canvas sets the intensity, so c stands for 12.
        QTest::keyClicks(canvas, QStringLiteral("c"));
        QCOMPARE(editor.Find<QSpinBox>("IntensityBox")->value(), 12);
        QTest::keyClick(canvas, Qt::Key_Space);
        QCOMPARE(GlyphPixel(GlyphOf(editor, 4), 1, 0), 12);
        // The description names the cursor's pixel, so a screen reader can follow the moves.
        QVERIFY(canvas->accessibleDescription().startsWith(QStringLiteral("Пиксель 1, 0")));
    }

    void widthSpinBoxRepacksAndUndoGivesTheBytesBack() {
        EditorFixture editor;
        // Glyph 3 is 7 pixels wide in 4 bytes.
        EditGlyph(editor, 3, 8);
        const GlyphRecord before = GlyphOf(editor, 3);
        QCOMPARE(before.WidthPixels, 7);
        // EnterValue stands for typing into the box, and the new width makes one undo step.
        EnterValue(editor.Find<QSpinBox>("WidthBox"), 10);

        const GlyphRecord& widened = GlyphOf(editor, 3);
        QCOMPARE(widened.WidthPixels, 10);
        QCOMPARE(widened.WidthBytes, 5);
        for (int y = 0; y < FontHeight; ++y) {
            for (int x = 0; x < 10; ++x) {
                // Column 7 was the padding nibble of the old fourth byte, and the pattern fills
                // padding as well. It has to come out as 0 like the new columns 8 and 9, not turn
                // into a visible pixel.
                QCOMPARE(GlyphPixel(widened, x, y), x < 7 ? GlyphPixel(before, x, y) : 0);
            }
        }
        QCOMPARE(editor.Text("LabeledFileWidth"), QStringLiteral("10"));
        QCOMPARE(editor.Find<ui::GlyphCanvas>("GlyphCanvas")->width(), 10 * 8);
        QCOMPARE(Mark(editor), QStringLiteral("Изменено"));

        editor.Trigger("Undo1");
        // The records are compared whole, padding nibble included, so undo has to restore the old
        // bytes and not merely narrow the glyph again.
        QVERIFY(GlyphOf(editor, 3) == before);
        QCOMPARE(editor.Find<QSpinBox>("WidthBox")->value(), 7);
        QCOMPARE(Mark(editor), QString());
        editor.Trigger("Redo1");
        QCOMPARE(GlyphOf(editor, 3).WidthBytes, 5);
    }

    void spacingSpinBoxesSetTheSpacing() {
        EditorFixture editor;
        EditGlyph(editor, 6, 8);
        // A negative value and a large one show that the boxes neither clamp at 0 nor stop at a
        // byte's range.
        EnterValue(editor.Find<QSpinBox>("SpaceLeftBox"), -3);
        EnterValue(editor.Find<QSpinBox>("SpaceRightBox"), 4096);
        QCOMPARE(GlyphOf(editor, 6).SpaceLeft, -3);
        QCOMPARE(GlyphOf(editor, 6).SpaceRight, 4096);
        QCOMPARE(editor.Text("LabeledFileSpaceLeft"), QStringLiteral("-3"));
        // The right spacing was entered last, so its step is on top of the stack.
        QCOMPARE(editor.Find<QAction>("Undo1")->text(),
                 QStringLiteral("Отменить: пикселей справа"));
    }

    // Each row pairs a button's object name with the wording its step has in the undo action.
    void shiftAndClearButtonsAreStepsEach_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("step");
        QTest::newRow("left") << "ShiftLeft"
                              << "сдвиг влево";
        QTest::newRow("right") << "ShiftRight"
                               << "сдвиг вправо";
        QTest::newRow("up") << "ShiftUp"
                            << "сдвиг вверх";
        QTest::newRow("down") << "ShiftDown"
                              << "сдвиг вниз";
        QTest::newRow("clear") << "ClearButton"
                               << "очистка";
    }

    void shiftAndClearButtonsAreStepsEach() {
        QFETCH(QString, button);
        QFETCH(QString, step);
        EditorFixture editor;
        EditGlyph(editor, 8, 8);
        const GlyphRecord before = GlyphOf(editor, 8);
        auto* pressed = editor.Find<QAbstractButton>(qPrintable(button));
        QVERIFY(!pressed->accessibleName().isEmpty());
        QTest::mouseClick(pressed, Qt::LeftButton);
        // Relies on the pattern of glyph 8: a blank glyph would look the same after any of these
        // buttons and prove nothing.
        QVERIFY(!(GlyphOf(editor, 8) == before));
        QCOMPARE(editor.Find<QAction>("Undo1")->text(), QStringLiteral("Отменить: ") + step);
        editor.Trigger("Undo1");
        QVERIFY(GlyphOf(editor, 8) == before);
    }

    void followsTheGridSelection() {
        EditorFixture editor;
        EditGlyph(editor, 2, 8);
        // Column 9 is glyph 10, which is 14 pixels wide. The open editor has to switch to it at
        // once and keep its zoom of 8, giving a canvas of 112 x 64.
        GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1")).Click(9, 0);
        QCOMPARE(editor.Find<QLabel>("GlyphLabel")->text(), QStringLiteral("Символ 10"));
        QCOMPARE(editor.Find<QSpinBox>("WidthBox")->value(), 14);
        QCOMPARE(editor.Find<ui::GlyphCanvas>("GlyphCanvas")->size(),
                 QSize(14 * 8, FontHeight * 8));
    }

    // A closed editor is not drawn while the document changes; opened again it shows the
    // pixels of now.
    void reopenedEditorShowsThePixelsOfNow() {
        EditorFixture editor;
        ui::GlyphCanvas* canvas = EditGlyph(editor, 10, 8);
        QTest::mouseClick(editor.Find<QAbstractButton>("ClearButton"), Qt::LeftButton);
        editor.Find("GlyphEditor1")->close();
        // Undone while the editor is closed, so the canvas last painted a blank glyph and has to
        // fetch the restored pixels on opening.
        editor.Trigger("Undo1");
        editor.Trigger("EditGlyph1");
        QVERIFY(QTest::qWaitForWindowExposed(editor.Find("GlyphEditor1")));
        // Read back instead of assumed to be 8, since opening the editor may choose the zoom anew.
        const int zoom = editor.Find<QSpinBox>("ZoomBox")->value();
        QCOMPARE(canvas->size(), QSize(14 * zoom, FontHeight * zoom));
        const QImage shown = canvas->grab().toImage();
        for (const QPoint pixel : {QPoint(0, 0), QPoint(13, 7), QPoint(5, 3)}) {
            QCOMPARE(shown.pixel(pixel * zoom + QPoint(zoom / 2, zoom / 2)),
                     GreyOf(GlyphPixel(GlyphOf(editor, 10), pixel.x(), pixel.y())));
        }
    }

    void undoAndRedoNameTheStepAndWorkInBothWindows() {
        EditorFixture editor;
        ui::GlyphCanvas* canvas = EditGlyph(editor, 1, 8);
        QVERIFY(!editor.Find<QAction>("Undo1")->isEnabled());
        QCOMPARE(editor.Find<QAction>("Undo1")->text(), QStringLiteral("Отменить"));
        const FontDocument opened = editor.Window().Document();
        // Takes 2 if the pixel already holds 1, so the click is sure to change it and to leave a
        // step to undo.
        SetIntensity(editor, GlyphPixel(GlyphOf(editor, 1), 0, 0) == 1 ? 2 : 1);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(Mark(editor), QStringLiteral("Изменено"));

        auto* window = editor.Find("GlyphEditor1");
        // Shortcuts belong to the active window, so each window is activated, and waited for,
        // before its keys are sent.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(editor.Window().Document().Glyphs() == opened.Glyphs());
        QCOMPARE(Mark(editor), QString());
        QCOMPARE(editor.Find<QAction>("Redo1")->text(), QStringLiteral("Повторить: рисование"));
        QTest::keyClick(canvas, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Mark(editor), QStringLiteral("Изменено"));

        editor.Window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor.Window()));
        QTest::keyClick(&editor.Window(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(editor.Window().Document().Glyphs() == opened.Glyphs());
        // Ctrl+Shift+Z redoes as Ctrl+Y does, and the main window works on the same stack as the
        // glyph editor.
        QTest::keyClick(&editor.Window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Mark(editor), QStringLiteral("Изменено"));
    }

    void savingIsTheCleanStateAndOpeningEmptiesTheStack() {
        EditorFixture editor;
        ui::GlyphCanvas* canvas = EditGlyph(editor, 1, 8);
        SetIntensity(editor, GlyphPixel(GlyphOf(editor, 1), 0, 0) == 1 ? 2 : 1);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(3, 3));
        editor.SaveAs(editor.PathIn("saved.fnt"));
        QCOMPARE(Mark(editor), QString());
        editor.Trigger("Undo1");
        // Saving moves the clean state to after the stroke, so the undo leads away from the saved
        // file and brings up the mark, and the redo leads back to it.
        QCOMPARE(Mark(editor), QStringLiteral("Изменено"));
        editor.Trigger("Redo1");
        QCOMPARE(Mark(editor), QString());

        editor.Open(editor.PathIn("saved.fnt"));
        // The old steps belong to the document that was replaced, so neither undo nor redo may be
        // left over.
        QVERIFY(!editor.Window().UndoStack().canUndo());
        QVERIFY(!editor.Window().UndoStack().canRedo());
        QCOMPARE(editor.Find<QAction>("Undo1")->text(), QStringLiteral("Отменить"));
    }

    void fontPropertiesChangeTheHeaderAndHeightAsOneStep() {
        EditorFixture editor;
        editor.Open(WriteEditableFont(editor));
        const FontDocument opened = editor.Window().Document();
        editor.Trigger("FontProperties1");
        auto* dialog = editor.Find<QDialog>("FontPropertiesDialog1");
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Свойства шрифта"));
        QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("HeightBox"))->value(), FontHeight);
        dialog->findChild<QSpinBox*>(QStringLiteral("HeightBox"))->setValue(FontHeight + 2);
        dialog->findChild<QSpinBox*>(QStringLiteral("ABox"))->setValue(-77);
        // Triggering the action returns while the dialog is open, so the test can fill in the
        // boxes and accept it directly.
        dialog->accept();

        const FontDocument& changed = editor.Window().Document();
        QCOMPARE(changed.Header(), (FontHeader{FontHeight + 2, 9, -77, 2, 3}));
        for (int i = 0; i < GlyphCount; ++i) {
            std::vector<std::uint8_t> grown = opened.Glyph(i).Pixels;
            // Two more rows are appended as zero bytes at the bottom: glyph 1 has 3 bytes a row
            // and grows from 24 bytes to 30.
            grown.resize(grown.size() + 2 * static_cast<std::size_t>(opened.Glyph(i).WidthBytes),
                         0);
            QVERIFY(changed.Glyph(i).Pixels == grown);
        }
        QCOMPARE(editor.Text("LabeledFileHeight"), QString::number(FontHeight + 2));
        QCOMPARE(editor.Find<QAction>("Undo1")->text(),
                 QStringLiteral("Отменить: свойства шрифта"));
        editor.Trigger("Undo1");
        // A single undo takes back the height, the changed header value and the added rows
        // together.
        QCOMPARE(editor.Window().Document().Header(), opened.Header());
        QVERIFY(editor.Window().Document().Glyphs() == opened.Glyphs());
        QCOMPARE(editor.Text("LabeledFileHeight"), QString::number(FontHeight));
        editor.Trigger("Redo1");
        QCOMPARE(editor.Window().Document().Header().Height, FontHeight + 2);
    }

    void cancelledPropertiesChangeNothing() {
        EditorFixture editor;
        editor.Open(WriteEditableFont(editor));
        editor.Trigger("FontProperties1");
        auto* dialog = editor.Find<QDialog>("FontPropertiesDialog1");
        // Height 1 would cut off seven rows, so a change applied before the dialog is accepted
        // would show here.
        dialog->findChild<QSpinBox*>(QStringLiteral("HeightBox"))->setValue(1);
        dialog->reject();
        QCOMPARE(editor.Window().Document().Header().Height, FontHeight);
        QVERIFY(!editor.Window().UndoStack().canUndo());
    }
};

// Supplies the main function with an application object, which makes this file a test program of
// its own. The moc output is included after it because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(GlyphEditorTest)
#include "GlyphEditorTest.moc"
