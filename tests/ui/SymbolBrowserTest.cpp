/*
 * Drives the editor's symbol grid with simulated mouse, key and wheel input and checks the number,
 * metrics, preview picture and window selection that follow. Each test function builds its own
 * EditorFixture, usually opens a font written just before, and reaches the widgets by name. The
 * cell at (column, row) stands for index column + row * 16, and the glyph's number is that index
 * plus one. The grid's current cell and the cell whose glyph is shown are separate things: a blank
 * cell can become current while the last glyph stays on display.
 */
#include "EditorFixture.hpp"
#include "FontStandIns.hpp"
#include "GridProbe.hpp"
#include "PreviewImage.hpp"
#include "SymbolGrid.hpp"
#include "UserFolders.hpp"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// Unscoped so that the data rows can write int(Click) into a plain int column; the test casts the
// value back before its switch. Key and Type run the same code and differ only in what the rows
// expect.
enum Gesture { Click, ShiftClick, CtrlClick, RightClick, DoubleClick, Drag, Key, Wheel, Type };

// Builds font bytes from a header that starts with the height, followed by the glyphs in order.
// The height is not checked against the glyphs, so callers pass the one their pixel data was made
// for: 3 bytes per row and height 4 need 12 pixel bytes.
Bytes FontOf(std::int32_t height, const std::vector<GlyphRecord>& glyphs) {
    FontBytes font({height, 9, 0, 0, 0});
    for (const GlyphRecord& glyph : glyphs) {
        font.Glyph(glyph);
    }
    return font.bytes();
}

// Compares what the box shows with picture in its top-left corner and blue everywhere else.
void VerifyShown(const QImage& shown, const QImage& picture) {
    // The loops run over the size of shown, so a picture larger than the box has to be cropped by
    // the caller. A null picture has an empty rectangle that contains no point, which makes blue
    // the expected colour everywhere.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb expected =
                picture.rect().contains(x, y) ? picture.pixel(x, y) : qRgb(0, 0, 255);
            // The comparison includes alpha; qRgb sets it to 255. QFAIL leaves the function at the
            // first wrong pixel, so one bad picture gives one message and not thousands.
            if (shown.pixel(x, y) != expected) {
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shown.pixel(x, y), 0, 16)
                                     .arg(expected, 0, 16)));
            }
        }
    }
}

// The text expected in the number field for a cell given as (column, row): (3, 1) gives 3 + 16 + 1
// = 20.
QString CellNumber(QPoint cell) {
    return QString::number(cell.x() + cell.y() * 16 + 1);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name without the ending then runs once per row. The class has no fields; each
// test's editor is a local that is gone when the test returns.
class SymbolBrowserTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::InstallFontStandIns(); }

    // The counts sit on the edges of the 16-column rows: 16 fills row 0 exactly and 17 puts one
    // number into row 1. With 223 glyphs just one of the 16 * 14 = 224 cells stays blank.
    void cellsAreNumberedUpToTheGlyphCount_data() {
        QTest::addColumn<int>("glyphCount");
        QTest::newRow("header only") << 0;
        QTest::newRow("one glyph") << 1;
        QTest::newRow("one full row") << 16;
        QTest::newRow("one into the second row") << 17;
        QTest::newRow("20 glyphs") << 20;
        QTest::newRow("as many as a font can hold") << 223;
    }

    void cellsAreNumberedUpToTheGlyphCount() {
        QFETCH(int, glyphCount);
        EditorFixture editor;
        editor.Open(editor.WriteFont("font.fnt", PatternFont(glyphCount, 3)));
        auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        QCOMPARE(grid->columnCount(), 16);
        QCOMPARE(grid->rowCount(), 14);
        // The accessibility interface is a second way to read the cells, so a screen reader must
        // find the same text as Cells returns, including the empty text of blank cells.
        QAccessibleTableInterface* cells =
            QAccessible::queryAccessibleInterface(grid)->tableInterface();
        for (int row = 0; row < 14; ++row) {
            for (int column = 0; column < 16; ++column) {
                // With 17 glyphs, column 0 of row 1 has index 16 and shows "17", while column 1
                // has index 17 and must be blank.
                const int index = column + row * 16;
                const QString expected =
                    index < glyphCount ? QString::number(index + 1) : QString();
                QCOMPARE(grid->Cells(column, row), expected);
                // The argument order differs: cellAt takes the row first, Cells takes the column
                // first.
                QCOMPARE(cells->cellAt(row, column)->text(QAccessible::Name), expected);
            }
        }
        // Opening a font shows its first glyph without a click. A font with only a header has no
        // first glyph, so the field stays empty.
        QCOMPARE(editor.Text("LabeledNumber"), glyphCount > 0 ? QStringLiteral("1") : QString());
    }

    void gridHasFixedCellsAndNoHeadings() {
        EditorFixture editor;
        auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        // Checked before a font is opened; the same bar must appear once one is.
        QVERIFY(!grid->verticalScrollBar()->isVisible());
        editor.Open(editor.WriteFont("font.fnt", PatternFont(20, 3)));
        QVERIFY(grid->horizontalHeader()->isHidden());
        QVERIFY(grid->verticalHeader()->isHidden());
        QVERIFY(grid->showGrid());
        for (int column = 0; column < 16; ++column) {
            QCOMPARE(grid->columnWidth(column), 22);
        }
        for (int row = 0; row < 14; ++row) {
            QCOMPARE(grid->rowHeight(row), 14);
        }
        // Fixed sections cannot be dragged to another size by the user, which keeps the widths and
        // heights checked above in force.
        QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        // QTRY_VERIFY runs the event loop until the condition holds or its time is up, because the
        // bar may appear only after pending layout events are handled.
        QTRY_VERIFY(grid->verticalScrollBar()->isVisible());
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
    }

    // Each row gives a start cell, a gesture with its input, the cells announced in order and the
    // final current cell. Input columns that a gesture does not use hold an empty list or 0. An
    // empty announced list means that the gesture must not move at all.
    void userMovesAreAnnouncedBeforeTheyHappen_data() {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<int>("gesture");
        QTest::addColumn<QList<QPoint>>("cells");
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("wheel");
        QTest::addColumn<QList<QPoint>>("announced");
        QTest::addColumn<QPoint>("end");
        using Cells = QList<QPoint>;
        const QPoint origin(0, 0);
        const QPoint inside(5, 1);
        QTest::newRow("click another cell") << origin << int(Click) << Cells{{3, 1}} << 0
                                            << QList<int>{} << Cells{{3, 1}} << QPoint(3, 1);
        // A click on the current cell is announced too, although nothing moves. The refresh
        // checked in clickingTheShownCellShowsItAgain concerns the same gesture.
        QTest::newRow("click the current cell") << origin << int(Click) << Cells{origin} << 0
                                                << QList<int>{} << Cells{origin} << origin;
        QTest::newRow("shift click moves like a click and selects the run")
            << origin << int(ShiftClick) << Cells{{2, 0}} << 0 << QList<int>{} << Cells{{2, 0}}
            << QPoint(2, 0);
        QTest::newRow("control click moves like a click and adds the cell")
            << origin << int(CtrlClick) << Cells{{2, 0}} << 0 << QList<int>{} << Cells{{2, 0}}
            << QPoint(2, 0);
        QTest::newRow("right click does nothing")
            << origin << int(RightClick) << Cells{{2, 0}} << 0 << QList<int>{} << Cells{} << origin;
        // The double click reaches (2, 0) with its first click, so exactly one announcement is
        // expected, not two.
        QTest::newRow("second click of a double click does nothing")
            << origin << int(DoubleClick) << Cells{{2, 0}} << 0 << QList<int>{} << Cells{{2, 0}}
            << QPoint(2, 0);
        // The press on the origin is announced as well, so the list of announcements equals the
        // list of cells dragged over.
        QTest::newRow("drag over each cell")
            << origin << int(Drag) << Cells{origin, {1, 0}, {2, 0}, {2, 1}} << 0 << QList<int>{}
            << Cells{origin, {1, 0}, {2, 0}, {2, 1}} << QPoint(2, 1);
        const struct {
            const char* name;
            QPoint from;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            Cells announced;
        } keys[] = {
            {"right", origin, Qt::Key_Right, {}, {{1, 0}}},
            {"left at the first column", origin, Qt::Key_Left, {}, {}},
            {"down", origin, Qt::Key_Down, {}, {{0, 1}}},
            {"up at the first row", origin, Qt::Key_Up, {}, {}},
            {"home", inside, Qt::Key_Home, {}, {{0, 1}}},
            {"end", inside, Qt::Key_End, {}, {{15, 1}}},
            {"control home", inside, Qt::Key_Home, Qt::ControlModifier, {origin}},
            {"control end", inside, Qt::Key_End, Qt::ControlModifier, {{15, 13}}},
            {"page down", origin, Qt::Key_PageDown, {}, {{0, 13}}},
            {"page up", {0, 13}, Qt::Key_PageUp, {}, {origin}},
        };
        for (const auto& row : keys) {
            // Key and modifiers share one int, because modifier flags occupy high bits that key
            // codes leave free. Control+Home becomes 0x04000000 | 0x01000010 = 0x05000010, and the
            // test splits it again with KeyboardModifierMask.
            const int keyWithModifiers = row.key | static_cast<int>(row.modifiers.toInt());
            // The end cell is derived: the last announced cell, or the start when nothing is
            // announced, as for Left in the first column.
            QTest::newRow(row.name)
                << row.from << int(Key) << Cells{} << keyWithModifiers << QList<int>{}
                << row.announced << (row.announced.isEmpty() ? row.from : row.announced.last());
        }
        // Item views in Qt normally jump to an item whose text begins with the typed character.
        // Here a cell reading "2" lies right beside the start, yet the current cell must stay.
        QTest::newRow("typing does not search") << origin << int(Type) << Cells{} << int(Qt::Key_2)
                                                << QList<int>{} << Cells{} << origin;
        QTest::newRow("wheel down moves one row")
            << origin << int(Wheel) << Cells{} << 0 << QList<int>{-120} << Cells{{0, 1}}
            << QPoint(0, 1);
        QTest::newRow("wheel up moves one row") << inside << int(Wheel) << Cells{} << 0
                                                << QList<int>{120} << Cells{{5, 0}} << QPoint(5, 0);
        QTest::newRow("wheel up at the first row")
            << origin << int(Wheel) << Cells{} << 0 << QList<int>{120} << Cells{} << origin;
        // One wheel notch is 120 units, so -240 is two notches in a single event. Both rows must
        // be announced one after the other, not as one jump to row 2.
        QTest::newRow("two notches move two rows")
            << origin << int(Wheel) << Cells{} << 0 << QList<int>{-240} << Cells{{0, 1}, {0, 2}}
            << QPoint(0, 2);
        // Each event carries half a notch. The first may not move anything; together they make
        // -120 and move one row, so the remainder has to be kept between events.
        QTest::newRow("half notches add up")
            << origin << int(Wheel) << Cells{} << 0 << QList<int>{-60, -60} << Cells{{0, 1}}
            << QPoint(0, 1);
    }

    void userMovesAreAnnouncedBeforeTheyHappen() {
        QFETCH(QPoint, start);
        QFETCH(int, gesture);
        QFETCH(QList<QPoint>, cells);
        QFETCH(int, key);
        QFETCH(QList<int>, wheel);
        QFETCH(QList<QPoint>, announced);
        QFETCH(QPoint, end);
        EditorFixture editor;
        // 223 glyphs fill all cells but (15, 13), which makes Control+End the one row that lands
        // on a blank cell.
        editor.Open(editor.WriteFont("font.fnt", PatternFont(223, 2)));
        auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        GridProbe probe(*grid);
        probe.Click(start.x(), start.y());
        // Going to the start cell is a move in itself. Its records are dropped here so that only
        // those of the tested gesture are compared.
        probe.announced.clear();
        probe.currentWhenAnnounced.clear();

        const auto modifiers = Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask);
        switch (static_cast<Gesture>(gesture)) {
        case Click:
            probe.Click(cells[0].x(), cells[0].y());
            break;
        case ShiftClick:
            probe.Click(cells[0].x(), cells[0].y(), Qt::LeftButton, Qt::ShiftModifier);
            break;
        case CtrlClick:
            probe.Click(cells[0].x(), cells[0].y(), Qt::LeftButton, Qt::ControlModifier);
            break;
        case RightClick:
            probe.Click(cells[0].x(), cells[0].y(), Qt::RightButton);
            break;
        case DoubleClick:
            probe.DoubleClick(cells[0].x(), cells[0].y());
            break;
        case Drag:
            probe.Drag(cells);
            break;
        case Key:
        case Type:
            // The modifier bits are masked off because the probe takes the bare key and the
            // modifiers separately.
            probe.Key(static_cast<Qt::Key>(key & ~Qt::KeyboardModifierMask), modifiers);
            break;
        case Wheel:
            for (const int delta : wheel) {
                probe.Wheel(delta);
            }
            break;
        }

        QCOMPARE(probe.announced, announced);
        // Builds what the current cell must have been at each announcement: the start for the
        // first one, then the cell announced before. The drag announces (0,0), (1,0), (2,0),
        // (2,1), so the expected list is (0,0), (0,0), (1,0), (2,0). A grid that moved first and
        // announced afterwards would fail here.
        QList<QPoint> currentBefore;
        QPoint shown = start;
        for (const QPoint cell : announced) {
            currentBefore << (currentBefore.isEmpty() ? start
                                                      : announced[currentBefore.size() - 1]);
            // Only cells with a number change what is shown. Control+End from (5, 1) makes (15,
            // 13) current, but that cell is blank, so the number field stays at 5 + 16 + 1 = 22.
            if (!grid->Cells(cell.x(), cell.y()).isEmpty()) {
                shown = cell;
            }
        }
        QCOMPARE(probe.currentWhenAnnounced, currentBefore);
        QCOMPARE(probe.Current(), end);
        // Shift selects the run from where it started, Ctrl adds a cell; every other move
        // selects the cell it reaches alone.
        QList<QPoint> selected{end};
        if (gesture == ShiftClick) {
            selected.clear();
            // The run goes through the cells in reading order, both ends included: from (0, 0) to
            // (2, 0) it is indexes 0, 1 and 2. The order matters because the lists are compared
            // item by item.
            for (int index = start.x() + start.y() * 16; index <= end.x() + end.y() * 16; ++index) {
                selected << QPoint(index % 16, index / 16);
            }
        } else if (gesture == CtrlClick) {
            selected = {start, end};
        }
        QCOMPARE(grid->SelectedCells(), selected);
        QCOMPARE(editor.Text("LabeledNumber"), CellNumber(shown));
        QCOMPARE(QPoint(editor.Window().SelectedCol(), editor.Window().SelectedRow()), shown);
    }

    void selectingShowsTheGlyphsFields() {
        EditorFixture editor;
        // The glyph fields are pixel width, bytes per row, left spacing, right spacing and pixels.
        // The values differ between glyphs, negative spacings occur on both sides, and the last
        // glyph has no pixels, so a field left over from an earlier selection or swapped with
        // another is noticed.
        const std::vector<GlyphRecord> glyphs = {
            PatternGlyph(1, 3, 2, 4), {5, 3, -2, 7, Bytes(12, 0x11)}, {0, 0, 4, -9, {}}};
        editor.Open(editor.WriteFont("font.fnt", FontOf(4, glyphs)));
        GridProbe probe(*editor.Find<ui::SymbolGrid>("StringGrid1"));
        probe.Click(1, 0);
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("2"));
        QCOMPARE(editor.Text("LabeledFileHeight"), QStringLiteral("4"));
        QCOMPARE(editor.Text("LabeledFileWidth"), QStringLiteral("5"));
        QCOMPARE(editor.Text("LabeledFileSpaceLeft"), QStringLiteral("-2"));
        QCOMPARE(editor.Text("LabeledFileSpaceRight"), QStringLiteral("7"));
        probe.Click(2, 0);
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("3"));
        QCOMPARE(editor.Text("LabeledFileWidth"), QStringLiteral("0"));
        QCOMPARE(editor.Text("LabeledFileSpaceLeft"), QStringLiteral("4"));
        QCOMPARE(editor.Text("LabeledFileSpaceRight"), QStringLiteral("-9"));
        QCOMPARE(editor.Window().SelectedCol(), 2);
        QCOMPARE(editor.Window().SelectedRow(), 0);
    }

    void clickingTheShownCellShowsItAgain() {
        EditorFixture editor;
        editor.Open(editor.WriteFont("font.fnt", PatternFont(20, 3)));
        // The number is overwritten by hand, and cell (0, 0) is already current. A display that
        // was refreshed only when the current cell changes would leave "stale" standing.
        editor.Find<QLineEdit>("LabeledNumber")->setText(QStringLiteral("stale"));
        GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1")).Click(0, 0);
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("1"));
    }

    void firstLoadShowsGlyphOneInGreys() {
        EditorFixture editor;
        std::vector<GlyphRecord> glyphs;
        for (int n = 1; n <= 20; ++n) {
            // A byte holds two pixels, so the row size is the width halved and rounded up: glyph 1
            // has 10 pixels in 5 bytes, glyph 2 has 11 in 6. The growing widths let the picture's
            // size alone tell the glyphs apart.
            glyphs.push_back(PatternGlyph(n, 9 + n, (9 + n + 1) / 2, 11));
        }
        editor.Open(editor.WriteFont("font.fnt", FontOf(11, glyphs)));
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("1"));
        const QImage expected = ExpectedPicture(glyphs[0], 11);
        QCOMPARE(editor.Find<ui::PreviewImage>("Image1")->Picture(), expected);
        VerifyShown(editor.ShownPreview(), expected);

        // Cell (3, 1) is index 19, the last of the 20 glyphs.
        GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1")).Click(3, 1);
        QCOMPARE(editor.Find<ui::PreviewImage>("Image1")->Picture(),
                 ExpectedPicture(glyphs[19], 11));
    }

    void oddWidthHidesTheLastLowNibble() {
        EditorFixture editor;
        // Five pixels need three bytes per row, and the low half of the third byte belongs to no
        // pixel. It is F in both rows, so drawing it would put a visible sixth pixel at x = 5,
        // where blue is expected.
        const GlyphRecord glyph{5, 3, 0, 0, {0x12, 0x34, 0x5F, 0x67, 0x89, 0xAF}};
        editor.Open(editor.WriteFont("font.fnt", FontOf(2, {glyph})));
        VerifyShown(editor.ShownPreview(), ExpectedPicture(glyph, 2));
        QCOMPARE(editor.ShownPreview().pixel(5, 0), qRgb(0, 0, 255));
    }

    void aGlyphLargerThanTheBoxShowsItsTopLeftPart() {
        EditorFixture editor;
        const GlyphRecord large = PatternGlyph(7, 300, 150, 500);
        editor.Open(editor.WriteFont("font.fnt", FontOf(500, {large})));
        auto* box = editor.Find<QScrollArea>("ScrollBox1");
        const QImage shown = editor.ShownPreview();
        // The box shows 213 by 426 pixels, less than the 300 by 500 of the glyph. The expected
        // picture is cut to that size from the top left, since VerifyShown reads it with the box's
        // coordinates.
        VerifyShown(shown, ExpectedPicture(large, 500).copy(0, 0, 213, 426));
        QVERIFY(!box->horizontalScrollBar()->isVisible());
        QVERIFY(!box->verticalScrollBar()->isVisible());
        // The content widget keeps the size of the visible area instead of growing with the glyph,
        // so there is nothing to scroll.
        QCOMPARE(box->widget()->geometry(), QRect(0, 0, 213, 426));
    }

    void aNarrowGlyphLeavesNothingOfAWideOne() {
        EditorFixture editor;
        // The first glyph, shown on opening, is 40 pixels wide and the second 3. After the change,
        // columns 3 to 39 must be blue again.
        const std::vector<GlyphRecord> glyphs = {PatternGlyph(1, 40, 20, 6),
                                                 PatternGlyph(2, 3, 2, 6)};
        editor.Open(editor.WriteFont("font.fnt", FontOf(6, glyphs)));
        GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1")).Click(1, 0);
        QCOMPARE(editor.Find<ui::PreviewImage>("Image1")->Picture().size(), QSize(3, 6));
        VerifyShown(editor.ShownPreview(), ExpectedPicture(glyphs[1], 6));
    }

    // Either dimension alone can be zero. With width 0 the glyph still has 3 bytes in each of its
    // 4 rows, so having pixel bytes does not mean having a picture.
    void aGlyphWithoutPixelsShowsOnlyTheBlue_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("widthPixels");
        QTest::newRow("width 0") << 4 << 0;
        QTest::newRow("height 0") << 0 << 6;
    }

    void aGlyphWithoutPixelsShowsOnlyTheBlue() {
        QFETCH(int, height);
        QFETCH(int, widthPixels);
        EditorFixture editor;
        editor.Open(editor.WriteFont("font.fnt",
                                     FontOf(height, {PatternGlyph(1, widthPixels, 3, height)})));
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("1"));
        QVERIFY(editor.Find<ui::PreviewImage>("Image1")->Picture().isNull());
        // The null image makes VerifyShown expect blue in the whole box.
        VerifyShown(editor.ShownPreview(), QImage());
    }

    // A count of -1 opens no font at all, unlike 0, which would open an empty one. With 20 glyphs
    // the last index is 19 and (5, 1) is 21; with 223 the last is 222 and (15, 13) is 223.
    void blankCellsChangeNothing_data() {
        QTest::addColumn<int>("glyphCount");
        QTest::addColumn<QPoint>("blankCell");
        QTest::newRow("before any font") << -1 << QPoint(0, 0);
        QTest::newRow("behind the last glyph") << 20 << QPoint(5, 1);
        QTest::newRow("the cell a font never fills") << 223 << QPoint(15, 13);
    }

    void blankCellsChangeNothing() {
        QFETCH(int, glyphCount);
        QFETCH(QPoint, blankCell);
        EditorFixture editor;
        if (glyphCount >= 0) {
            editor.Open(editor.WriteFont("font.fnt", PatternFont(glyphCount, 3)));
        }
        auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        GridProbe probe(*grid);
        // The state is read before the input instead of being written down as constants, because
        // without a font the fields hold something else than with one.
        const QImage pictureBefore = editor.Find<ui::PreviewImage>("Image1")->Picture();
        const QString numberBefore = editor.Text("LabeledNumber");
        const QString widthBefore = editor.Text("LabeledFileWidth");

        probe.Click(blankCell.x(), blankCell.y());
        // The grid does go to the blank cell; only the glyph on display and the window's selected
        // cell stay behind.
        QCOMPARE(probe.Current(), blankCell);
        probe.Key(Qt::Key_Right);
        probe.Wheel(-120);
        // Moves by code and not by user input, and has to leave the display alone as well.
        // setCurrentCell takes the row first, whereas Click takes the column first.
        grid->setCurrentCell(blankCell.y(), blankCell.x());

        QCOMPARE(editor.Text("LabeledNumber"), numberBefore);
        QCOMPARE(editor.Text("LabeledFileWidth"), widthBefore);
        QCOMPARE(editor.Find<ui::PreviewImage>("Image1")->Picture(), pictureBefore);
        QCOMPARE(editor.Window().SelectedCol(), 0);
        QCOMPARE(editor.Window().SelectedRow(), 0);
    }

    void tooltipsShowTheGlyphMagnifiedWithNumberAndMetrics() {
        EditorFixture editor;
        editor.Open(editor.WriteFont("font.fnt", PatternFont(20, 3)));
        auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        // Sends the help event straight to the viewport, so no hovering or waiting is needed. The
        // event carries the cell's centre twice, in viewport and in screen coordinates.
        const auto askForToolTip = [grid](int column, int row) {
            const QPoint centre = grid->visualRect(grid->model()->index(row, column)).center();
            QHelpEvent help(QEvent::ToolTip, centre, grid->viewport()->mapToGlobal(centre));
            QApplication::sendEvent(grid->viewport(), &help);
        };
        // Glyph 18 of the pattern font is 5 pixels wide, spacing 1 and 0.
        askForToolTip(1, 1);
        QVERIFY(QToolTip::isVisible());
        const QString tooltip = QToolTip::text();
        QVERIFY2(tooltip.contains(QStringLiteral("Символ 18")), qPrintable(tooltip));
        QVERIFY(tooltip.contains(QStringLiteral("5 × 3 пикселей")));
        QVERIFY(tooltip.contains(QStringLiteral("слева 1, справа 0")));
        // The magnified picture is embedded in the tooltip's text as a PNG data URL, which is why
        // a text search can find it.
        QVERIFY(tooltip.contains(QStringLiteral("data:image/png;base64,")));
        QCOMPARE(grid->Cells(1, 1), QStringLiteral("18"));

        // A tooltip hides after a short delay.
        QToolTip::hideText();
        // The first tooltip has to be gone before the next request, or the final check could see
        // it and fail although nothing new was shown.
        QTRY_VERIFY(!QToolTip::isVisible());
        // Cell (4, 1) is index 20, the first one behind the 20 glyphs, so no tooltip may appear.
        askForToolTip(4, 1);
        QVERIFY(!QToolTip::isVisible());
    }

    void cellsCannotBeEdited() {
        EditorFixture editor;
        editor.Open(editor.WriteFont("font.fnt", PatternFont(20, 3)));
        auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        GridProbe probe(*grid);
        // Double click, F2, Return and plain typing are tried in turn, as these commonly open an
        // editor in an item view.
        probe.DoubleClick(0, 0);
        probe.Key(Qt::Key_F2);
        probe.Key(Qt::Key_Return);
        QTest::keyClicks(grid, QStringLiteral("9"));
        QCOMPARE(QApplication::focusWidget(), grid);
        // An item view creates its cell editors as children of the viewport, so an editor left
        // open would be found here, and it would also have taken the focus from the grid.
        QVERIFY(grid->viewport()->findChildren<QLineEdit*>().isEmpty());
        QCOMPARE(grid->Cells(0, 0), QStringLiteral("1"));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included below, after
// the class definition.
ZARNIK_EDITOR_TEST_MAIN(SymbolBrowserTest)
#include "SymbolBrowserTest.moc"
