#include "DocumentEditor.hpp"
#include "FontBytes.hpp"

#include <QTest>
#include <QUndoStack>

#include <random>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

FontDocument RandomFont(std::mt19937& random) {
    std::uniform_int_distribution<int> widths(0, 13);
    const std::int32_t height = 5;
    std::vector<GlyphRecord> glyphs;
    for (int n = 1; n <= 20; ++n) {
        const std::int32_t width = widths(random);
        // Some glyphs carry padding bytes beyond ceil(width / 2), as files may.
        const std::int32_t widthBytes = (width + 1) / 2 + (n % 4 == 0 ? 1 : 0);
        glyphs.push_back(PatternGlyph(n, width, widthBytes, height));
    }
    FontDocument document;
    if (!document.NewFont({height, 7, -1, 0, 2}, std::move(glyphs))) {
        qFatal("random font refused");
    }
    return document;
}

// One random edit of any kind, through the editor as the windows make them; some are refused.
void RandomEdit(ui::DocumentEditor& editor, std::mt19937& random) {
    const FontDocument& document = editor.Document();
    const int index = std::uniform_int_distribution<int>(0, document.GlyphCount() - 1)(random);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    switch (pick(0, 7)) {
    case 0:
    case 1: {
        editor.BeginStroke(index, QStringLiteral("рисование"));
        for (int segment = pick(1, 4); segment > 0; --segment) {
            std::vector<PixelChange> changes;
            for (int i = pick(1, 6); i > 0; --i) {
                changes.push_back(
                    {pick(-1, 14), pick(-1, 6), static_cast<std::uint8_t>(pick(0, 15))});
            }
            editor.StrokePixels(changes);
        }
        editor.EndStroke();
        break;
    }
    case 2:
        editor.EditGlyph(index, QStringLiteral("ширина символа"),
                         [index, width = pick(0, 16)](FontDocument& d) {
                             return d.SetGlyphWidth(index, width);
                         });
        break;
    case 3:
        editor.EditGlyph(index, QStringLiteral("пикселей слева"),
                         [index, left = pick(-9, 9), right = pick(-9, 9)](FontDocument& d) {
                             return d.SetSpacing(index, left, right);
                         });
        break;
    case 4:
        editor.EditGlyph(index, QStringLiteral("сдвиг"),
                         [index, direction = static_cast<ShiftDirection>(pick(0, 3))](
                             FontDocument& d) { return d.ShiftGlyph(index, direction); });
        break;
    case 5:
        editor.EditGlyph(index, QStringLiteral("очистка"),
                         [index](FontDocument& d) { return d.ClearGlyph(index); });
        break;
    case 6:
        editor.EditFont(QStringLiteral("высота шрифта"),
                        [height = pick(0, 9)](FontDocument& d) { return d.SetFontHeight(height); });
        break;
    default:
        editor.EditFont(QStringLiteral("свойства шрифта"),
                        [value = pick(-1000, 1000)](FontDocument& d) {
                            return d.SetHeaderFields(value, -value, value / 3, 1);
                        });
        break;
    }
}

bool SameDocument(const FontDocument& a, const FontDocument& b) {
    return a.Header() == b.Header() && a.Glyphs() == b.Glyphs();
}

} // namespace

class EditHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void undoingEveryEditGivesTheOriginalAndRedoingGivesTheEdited_data() {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1U, 2U, 3U}) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
        }
    }

    void undoingEveryEditGivesTheOriginalAndRedoingGivesTheEdited() {
        QFETCH(unsigned, seed);
        std::mt19937 random(seed);
        FontDocument document = RandomFont(random);
        const FontDocument original = document;
        QUndoStack stack;
        ui::DocumentEditor editor(document, stack, nullptr);
        for (int i = 0; i < 3000; ++i) {
            RandomEdit(editor, random);
        }
        QVERIFY(stack.count() > 1000);
        const FontDocument edited = document;

        while (stack.canUndo()) {
            editor.Undo();
        }
        QVERIFY(SameDocument(document, original));
        QVERIFY(stack.isClean());
        while (stack.canRedo()) {
            editor.Redo();
        }
        QVERIFY(SameDocument(document, edited));
    }

    void anEditThatChangesNothingLeavesNoStep() {
        std::mt19937 random(7);
        FontDocument document = RandomFont(random);
        QUndoStack stack;
        ui::DocumentEditor editor(document, stack, nullptr);
        const int width = document.Glyph(3).WidthPixels;
        QVERIFY(editor.EditGlyph(3, QStringLiteral("ширина символа"),
                                 [width](FontDocument& d) { return d.SetGlyphWidth(3, width); }));
        editor.BeginStroke(3, QStringLiteral("рисование"));
        editor.EndStroke();
        QCOMPARE(stack.count(), 0);
        QVERIFY(!editor.EditGlyph(3, QStringLiteral("ширина символа"),
                                  [](FontDocument& d) { return d.SetGlyphWidth(3, -1); }));
        QCOMPARE(stack.count(), 0);
    }
};

QTEST_MAIN(EditHistoryTest)
#include "EditHistoryTest.moc"
