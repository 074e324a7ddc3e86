#include "EditorFixture.hpp"
#include "FontStandIns.hpp"
#include "GridProbe.hpp"
#include "SymbolGrid.hpp"
#include "UserFolders.hpp"

#include <QScreen>
#include <QScrollArea>
#include <QTest>

using namespace zarnik;
using namespace zarnik::testing;

// Run once for each screen the test's platform is given: the main window centred at its default
// size, the glyph editor opened for a glyph.
class EditorPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::InstallFontStandIns(); }

    void theGlyphEditorOpensBesideTheMainWindowWholeOnTheScreen() {
        EditorFixture editor;
        FontBytes bytes({16, 8, 0, 0, 0});
        bytes.Glyph(PatternGlyph(1, 8, 4, 16));
        editor.Open(editor.WriteFont("font.fnt", bytes.bytes()));
        GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1")).Click(0, 0);
        editor.Trigger("EditGlyph1");
        QWidget* glyphEditor = editor.Find("GlyphEditor1");
        QVERIFY(QTest::qWaitForWindowExposed(glyphEditor));

        const QRect screen = editor.Window().screen()->availableGeometry();
        const QRect main = editor.Window().frameGeometry();
        QVERIFY((main.center() - screen.center()).manhattanLength() <= 4);
        const QRect placed = glyphEditor->frameGeometry();
        QVERIFY2(!placed.intersects(main), "the editor covers the main window");
        QVERIFY2(screen.contains(placed), "the editor leaves the screen");
        // Its layout fits the room it was given: nothing was made larger than the place.
        QVERIFY(glyphEditor->minimumSizeHint().width() <= glyphEditor->width());
        QVERIFY(glyphEditor->minimumSizeHint().height() <= glyphEditor->height());
        const QWidget* canvasArea = editor.Find("CanvasArea");
        QVERIFY(canvasArea->width() >= 160 && canvasArea->height() >= 160);
        for (const char* control : {"Swatch15", "ClearButton", "SpaceRightBox", "NeighboursBox"}) {
            const QWidget* shown = editor.Find(control);
            QVERIFY2(glyphEditor->rect().contains(
                         QRect(shown->mapTo(glyphEditor, QPoint(0, 0)), shown->size())),
                     control);
        }
        // Where the room is narrow the swatches stand in two rows.
        const bool narrow = placed.width() < 700;
        QCOMPARE(editor.Find("Swatch8")->y() > editor.Find("Swatch0")->y(), narrow);
    }
};

ZARNIK_EDITOR_TEST_MAIN(EditorPlacementTest)
#include "EditorPlacementTest.moc"
