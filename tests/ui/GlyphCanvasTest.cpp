#include "GlyphCanvas.hpp"
#include "EditorFixture.hpp"
#include "FontStandIns.hpp"
#include "GlyphPixels.hpp"
#include "GridProbe.hpp"
#include "SpinBoxEntry.hpp"
#include "SymbolGrid.hpp"
#include "UserFolders.hpp"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

constexpr int FontHeight = 8;

// Glyph n is n + 4 pixels wide, every nibble a pattern.
QString WritePatternFont(EditorFixture& editor) {
    FontBytes bytes({FontHeight, 9, 0, 0, 0});
    for (int n = 1; n <= 6; ++n) {
        bytes.Glyph(PatternGlyph(n, n + 4, (n + 5) / 2, FontHeight));
    }
    return editor.WriteFont("font.fnt", bytes.bytes());
}

ui::GlyphCanvas* OpenEditorOn(EditorFixture& editor, const QString& font, int number, int zoom) {
    editor.Open(font);
    GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1"))
        .Click((number - 1) % 16, (number - 1) / 16);
    editor.Trigger("EditGlyph1");
    if (!QTest::qWaitForWindowExposed(editor.Find("GlyphEditor1"))) {
        qFatal("the glyph editor was not shown");
    }
    editor.Find<QSpinBox>("ZoomBox")->setValue(zoom);
    return editor.Find<ui::GlyphCanvas>("GlyphCanvas");
}

// The canvas as the screen shows it now: what its scroll area's viewport paints.
QImage Shown(EditorFixture& editor) {
    return editor.Find<QScrollArea>("CanvasArea")->viewport()->grab().toImage();
}

} // namespace

class GlyphCanvasTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::InstallFontStandIns(); }

    // A glyph of 100 000 000 rows: the canvas paints the rows in view and keeps no picture of
    // the rest.
    void aGlyphOfAHundredMillionRowsPaintsOnlyWhatIsInView() {
        EditorFixture editor;
        FontBytes bytes({100'000'000, 1, 0, 0, 0});
        for (int n = 0; n < 3; ++n) {
            bytes.Glyph(GlyphRecord{});
        }
        ui::GlyphCanvas* canvas =
            OpenEditorOn(editor, editor.WriteFont("tall1e8.fnt", bytes.bytes()), 1, 1);
        EnterValue(editor.Find<QSpinBox>("WidthBox"), 3);
        QCOMPARE(editor.Window().Document().Glyph(0).WidthPixels, 3);

        auto* area = editor.Find<QScrollArea>("CanvasArea");
        const QSize viewport = area->viewport()->size();
        for (const int scrolled : {0, area->verticalScrollBar()->maximum()}) {
            area->verticalScrollBar()->setValue(scrolled);
            const QImage shown = Shown(editor);
            QVERIFY(!canvas->PaintBufferSize().isEmpty());
            QVERIFY(canvas->PaintBufferSize().width() <= viewport.width());
            QVERIFY(canvas->PaintBufferSize().height() <= viewport.height());
            // The new columns are blank, drawn in the grey of 0.
            QCOMPARE(shown.pixel(canvas->mapTo(area->viewport(), QPoint(1, scrolled + 1))),
                     GreyOf(0));
        }

        // Drawing at the top still reaches the document.
        area->verticalScrollBar()->setValue(0);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(2, 3));
        QCOMPARE(GlyphPixel(editor.Window().Document().Glyph(0), 2, 3), 15);
        QCOMPARE(Shown(editor).pixel(canvas->mapTo(area->viewport(), QPoint(2, 3))), GreyOf(15));
    }

    void aClickMovesTheKeyboardCursorThere() {
        EditorFixture editor;
        ui::GlyphCanvas* canvas = OpenEditorOn(editor, WritePatternFont(editor), 3, 10);
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(45, 62));
        QCOMPARE(canvas->CursorPixel(), QPoint(4, 6));
        QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(15, 25));
        QCOMPARE(canvas->CursorPixel(), QPoint(1, 2));
        editor.Find<QSpinBox>("IntensityBox")->setValue(15);
        QTest::keyClick(canvas, Qt::Key_Right);
        QTest::keyClick(canvas, Qt::Key_Space);
        QCOMPARE(GlyphPixel(editor.Window().Document().Glyph(2), 2, 2), 15);
    }

    // Digits and capitals stand on the baseline: the line lies under the row of their feet.
    void theBaselineGuideFollowsTheFlatFootedGlyphs() {
        EditorFixture editor;
        // Glyphs 17 to 26 are the digits, 34 on the capitals in the code page 1251 layout.
        FontBytes bytes({FontHeight, 4, 0, 0, 0});
        for (int n = 1; n <= 40; ++n) {
            GlyphRecord glyph{4, 2, 0, 0, std::vector<std::uint8_t>(2 * FontHeight, 0)};
            const bool digit = n >= 17 && n <= 26;
            const int foot = digit || n >= 34 ? (n == 20 ? 6 : 5) : 7;
            glyph.Pixels[static_cast<std::size_t>(2 * foot)] = 0xF0;
            bytes.Glyph(glyph);
        }
        constexpr int Zoom = 10;
        ui::GlyphCanvas* canvas =
            OpenEditorOn(editor, editor.WriteFont("digits.fnt", bytes.bytes()), 1, Zoom);
        const QColor ground = canvas->grab().toImage().pixel(15, 6 * Zoom + 5);
        auto* baseline = editor.Find<QAbstractButton>("BaselineBox");
        QVERIFY(!baseline->isChecked());
        baseline->click();
        const QImage guided = canvas->grab().toImage();
        // The feet stand on row 5 in most of the digits and capitals: the line is row 6's top.
        QVERIFY(guided.pixel(15, 6 * Zoom) != ground.rgb());
        QCOMPARE(guided.pixel(15, 6 * Zoom + 5), ground.rgb());
        QCOMPARE(guided.pixel(15, 5 * Zoom + 5), ground.rgb());

        // Under the map "digits" glyphs 1 to 10 are the digits, whose feet stand on row 7: the
        // line leaves row 6 for the glyph's foot.
        editor.Trigger("FontProperties1");
        auto* properties = editor.Find<QDialog>("FontPropertiesDialog1");
        properties->findChild<QComboBox*>(QStringLiteral("FontMapBox"))
            ->setEditText(QStringLiteral("digits"));
        properties->accept();
        const QImage remapped = canvas->grab().toImage();
        QCOMPARE(remapped.pixel(15, 6 * Zoom), ground.rgb());
        baseline->click();
        QCOMPARE(canvas->grab().toImage().pixel(15, 6 * Zoom), ground.rgb());
    }

    void theNeighboursShowFaintOnEachSide() {
        EditorFixture editor;
        constexpr int Zoom = 4;
        ui::GlyphCanvas* canvas = OpenEditorOn(editor, WritePatternFont(editor), 3, Zoom);
        QCOMPARE(canvas->width(), 7 * Zoom);
        editor.Find<QAbstractButton>("NeighboursBox")->click();
        // Glyph 2 is 6 pixels wide, glyph 4 is 8.
        QCOMPARE(canvas->width(), (6 + 7 + 8) * Zoom);
        QCOMPARE(canvas->GlyphOrigin(), QPoint(6 * Zoom, 0));
        const QImage shown = canvas->grab().toImage();
        const GlyphRecord& current = editor.Window().Document().Glyph(2);
        const QPoint inSquare(Zoom / 2, Zoom / 2);
        QCOMPARE(shown.pixel(canvas->GlyphOrigin() + inSquare), GreyOf(GlyphPixel(current, 0, 0)));
        // The neighbours' squares differ from the full greys of their pixels where ink is.
        const GlyphRecord& before = editor.Window().Document().Glyph(1);
        for (int x = 0; x < 6; ++x) {
            if (GlyphPixel(before, x, 0) > 0) {
                QVERIFY(shown.pixel(QPoint(x * Zoom, 0) + inSquare) !=
                        GreyOf(GlyphPixel(before, x, 0)));
            }
        }
        // A click lands on the shown glyph's pixel under it, not on a neighbour's.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->GlyphOrigin() + QPoint(9, 5));
        QCOMPARE(canvas->CursorPixel(), QPoint(2, 1));
        QCOMPARE(GlyphPixel(editor.Window().Document().Glyph(2), 2, 1), 15);
        QVERIFY(editor.Window().Document().Glyph(1) == before);
    }
};

ZARNIK_EDITOR_TEST_MAIN(GlyphCanvasTest)
#include "GlyphCanvasTest.moc"
