// File > Создать... makes the dialog's font the document; Правка > Заполнить из шрифта...
// replaces glyphs of the loaded font as one step.

#include "EditorFixture.hpp"
#include "FontStandIns.hpp"
#include "NewFontDialog.hpp"
#include "PanelStatusBar.hpp"
#include "PathLabel.hpp"
#include "SymbolGrid.hpp"
#include "TestFonts.hpp"

#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// findChild searches the whole tree below the dialog and gives null both for an unknown name and
// for a control of another type. qFatal ends the run in that case, so callers may use the result
// unchecked.
template <typename Control> Control* In(QWidget& dialog, const char* name) {
    auto* control = dialog.findChild<Control*>(QLatin1String(name));
    if (control == nullptr) {
        qFatal("no control named %s", name);
    }
    return control;
}

// Panel 0 holds the change mark: Изменено once a new font has become the document, empty after a
// cancelled dialog.
QString Mark(EditorFixture& editor) {
    return editor.Find<ui::PanelStatusBar>("StatusBar")->PanelText(0);
}

} // namespace

class NewAndFillTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QString problem = RegisterTestFonts();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        ui::InstallFontStandIns();
    }

    void newMakesTheDialogsFontTheDocument() {
        EditorFixture editor;
        editor.Open(editor.WriteFont("old.fnt", PatternFont(30, 4)));
        editor.Trigger("New1");
        auto* dialog = editor.Find<ui::NewFontDialog>("NewFontDialog1");
        // Trigger comes back while the dialog is still open, so the test can work its controls
        // directly once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        In<QSpinBox>(*dialog, "HeightBox")->setValue(12);
        // Both ends of the range count: 0x7E - 0x20 + 1 = 126 - 32 + 1 = 95, the glyph count
        // checked below.
        In<QComboBox>(*dialog, "CharactersBox")
            ->setEditText(QStringLiteral("ASCII 0x20–0x7E (95)"));
        In<QRadioButton>(*dialog, "FitButton")->setChecked(true);
        // Made before accept from the same settings, so the document can be compared with exactly
        // what the dialog draws.
        const std::optional<ui::NewFont> expected = dialog->MakeFont();
        QVERIFY(expected.has_value());
        dialog->accept();

        const FontDocument& made = editor.Window().Document();
        QCOMPARE(made.Header(), expected->header);
        QVERIFY(made.Glyphs() == expected->glyphs);
        QCOMPARE(made.GlyphCount(), 95);
        auto* grid = editor.Find<ui::SymbolGrid>("StringGrid1");
        // With 16 cells to a row, column 14 of row 5 is index 5 * 16 + 14 = 94, so it shows number
        // 95, the last glyph. The cell after it must be empty.
        QCOMPARE(grid->Cells(14, 5), QStringLiteral("95"));
        QCOMPARE(grid->Cells(15, 5), QString());
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("1"));
        QCOMPARE(Mark(editor), QStringLiteral("Изменено"));
        // The new font has no file, so the path of old.fnt must not stay. Unlike a fill, replacing
        // the document leaves nothing to undo.
        QCOMPARE(editor.Find<ui::PathLabel>("FileNameLabel")->Path(), QStringLiteral("пусто"));
        QVERIFY(!editor.Window().UndoStack().canUndo());
        QVERIFY(editor.LogLines().isEmpty());
    }

    void cancelledNewLeavesTheDocument() {
        EditorFixture editor;
        editor.Open(editor.WriteFont("old.fnt", PatternFont(30, 4)));
        // A copy, so that the comparison after reject is with the glyphs as they were before the
        // dialog opened.
        const FontDocument before = editor.Window().Document();
        editor.Trigger("New1");
        editor.Find<ui::NewFontDialog>("NewFontDialog1")->reject();
        QVERIFY(editor.Window().Document().Glyphs() == before.Glyphs());
        QCOMPARE(Mark(editor), QString());
    }

    void fillReplacesGlyphsFromTheChosenNumberAsOneStep() {
        EditorFixture editor;
        editor.Open(editor.WriteFont("old.fnt", PatternFont(30, 12)));
        const FontDocument before = editor.Window().Document();
        QVERIFY(editor.Find<QAction>("Fill1")->isEnabled());
        editor.Trigger("Fill1");
        auto* dialog = editor.Find<ui::NewFontDialog>("FillDialog1");
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Заполнить из шрифта"));
        // Filled glyphs must fit the loaded font, so the height is fixed at that font's 12 and
        // cannot be edited.
        QVERIFY(!In<QSpinBox>(*dialog, "HeightBox")->isEnabled());
        QCOMPARE(In<QSpinBox>(*dialog, "HeightBox")->value(), 12);
        // Numbers start at 1. Three characters from 29 would need 29, 30 and 31, but the font has
        // 30 glyphs, so a problem is reported; from 28 they just fit.
        In<QSpinBox>(*dialog, "FirstGlyphBox")->setValue(29);
        In<QComboBox>(*dialog, "CharactersBox")->setEditText(QStringLiteral("ABC"));
        In<QRadioButton>(*dialog, "FitButton")->setChecked(true);
        QVERIFY(dialog->Problem().contains(QStringLiteral("Задано символов: 3")));
        In<QSpinBox>(*dialog, "FirstGlyphBox")->setValue(28);
        QVERIFY2(dialog->Problem().isEmpty(), qPrintable(dialog->Problem()));
        const std::optional<ui::NewFont> drawn = dialog->MakeFont();
        QVERIFY(drawn.has_value());
        dialog->accept();

        const FontDocument& filled = editor.Window().Document();
        QCOMPARE(filled.Header(), before.Header());
        for (int i = 0; i < 30; ++i) {
            if (i < 27) {
                QVERIFY(filled.Glyph(i) == before.Glyph(i));
                continue;
            }
            // Number 28 is index 27, so drawn glyphs 0 to 2 land on indexes 27 to 29. The image
            // comes from the drawn font, while the spacing on both sides stays that of the
            // replaced glyph.
            GlyphRecord expected = drawn->glyphs[static_cast<std::size_t>(i - 27)];
            expected.SpaceLeft = before.Glyph(i).SpaceLeft;
            expected.SpaceRight = before.Glyph(i).SpaceRight;
            QVERIFY2(filled.Glyph(i) == expected, qPrintable(QString::number(i)));
        }
        // The undo entry names the whole fill, and a single undo must bring back all three glyphs.
        QCOMPARE(editor.Find<QAction>("Undo1")->text(),
                 QStringLiteral("Отменить: заполнение из шрифта"));
        editor.Trigger("Undo1");
        QVERIFY(editor.Window().Document().Glyphs() == before.Glyphs());
        editor.Trigger("Redo1");
        QVERIFY(editor.Window().Document().Glyph(27) == filled.Glyph(27));
    }
};

// The moc file is included below because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(NewAndFillTest)
#include "NewAndFillTest.moc"
