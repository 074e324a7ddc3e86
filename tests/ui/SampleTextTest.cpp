/*
 * Checks how a character finds its glyph and how the sample text window paints a line from such
 * glyphs. The mapping test is a table that calls ui::GlyphIndexFor directly. The window tests each
 * build their own editor, open a font written for them, trigger the window, and only then set its
 * inputs and read its picture. Expected pixels and sizes follow from the font bytes, so the two
 * must change together.
 */
#include "EditorFixture.hpp"
#include "FontStandIns.hpp"
#include "SampleLayout.hpp"
#include "SampleTextWindow.hpp"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// Two glyphs 2 rows high: glyph 1, 3 x 2 with spacing 1 and 2; glyph 2, 1 x 2 with spacing -1
// and 0. Their pixels are whole intensities, each one used once.
QString WriteTinyFont(EditorFixture& editor) {
    FontBytes bytes({2, 0, 0, 0, 0});
    // Each row takes 2 bytes with the left pixel in the high half: 0xF1 0x20 gives 15, 1, 2 and a
    // 0 beyond the width of 3.
    bytes.Glyph({3, 2, 1, 2, {0xF1, 0x20, 0x34, 0x50}});
    bytes.Glyph({1, 1, -1, 0, {0x70, 0x80}});
    return editor.WriteFont("tiny.fnt", bytes.bytes());
}

// Spreads intensities 0 to 15 over the whole byte range: 17 * 15 = 255.
QRgb Grey(int intensity) {
    return qRgb(17 * intensity, 17 * intensity, 17 * intensity);
}

} // namespace

class SampleTextTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so it takes effect before any editor is
    // built.
    void initTestCase() { ui::InstallFontStandIns(); }

    void glyphsOfCodePageBytesAndCodePoints_data() {
        QTest::addColumn<int>("codes");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("index");
        QTest::newRow("cp1251, glyph 1 the space") << 0 << 0x20 << " " << 0;
        QTest::newRow("cp1251, a Cyrillic letter") << 0 << 0x20 << "Я" << 0xDF - 0x20;
        QTest::newRow("cp1251, below the first byte") << 0 << 0x41 << "@" << -1;
        // The byte counts here, not the code point: the sign is U+20AC but byte 0x88, so the index
        // is 136 - 32 = 104.
        QTest::newRow("cp1251, the euro sign") << 0 << 0x20 << "€" << 0x88 - 0x20;
        QTest::newRow("cp1251, not in the code page") << 0 << 0x20 << "中" << -1;
        QTest::newRow("Unicode from A") << 1 << 0x41 << "C" << 2;
        // U+0451 less 0x41 is 1040, past the 223 glyphs passed below.
        QTest::newRow("Unicode beyond the last glyph") << 1 << 0x41 << "ё" << -1;
    }

    void glyphsOfCodePageBytesAndCodePoints() {
        QFETCH(int, codes);
        QFETCH(int, first);
        QFETCH(QString, character);
        QFETCH(int, index);
        const ui::GlyphMapping mapping{codes == 0 ? ui::GlyphMapping::Codes::CodePage1251
                                                  : ui::GlyphMapping::Codes::Unicode,
                                       static_cast<std::uint32_t>(first)};
        const std::optional<int> found =
            ui::GlyphIndexFor(character.toStdU32String().front(), mapping, 223);
        // A missing glyph is nullopt, which the table writes as -1 because no real index is
        // negative.
        QCOMPARE(found.value_or(-1), index);
    }

    void lineIsSetWithTheSpacingWhiteOnBlack() {
        EditorFixture editor;
        editor.Open(WriteTinyFont(editor));
        editor.Trigger("SampleText1");
        auto* window = editor.Find<ui::SampleTextWindow>("SampleTextWindow1");
        QCOMPARE(window->windowTitle(), QStringLiteral("Образец текста"));
        window->findChild<QComboBox*>(QStringLiteral("SampleCodes"))->setCurrentIndex(1);
        window->findChild<QSpinBox*>(QStringLiteral("SampleFirstCode"))->setValue(0x41);
        window->findChild<QLineEdit*>(QStringLiteral("SampleText"))->setText(QStringLiteral("AB"));

        // Pen 0: A at 1 (columns 1 to 3), pen 6; B at 5, pen 6. The line covers columns 0 to 5.
        const QImage& line = window->Picture();
        // A failed QCOMPARE leaves the test, so the loop below can't read outside the picture.
        QCOMPARE(line.size(), QSize(6, 2));
        // Column 4 is what B's leading -1 leaves of A's trailing 2.
        const int expected[2][6] = {{0, 15, 1, 2, 0, 7}, {0, 3, 4, 5, 0, 8}};
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 6; ++x) {
                QCOMPARE(line.pixel(x, y), Grey(expected[y][x]));
            }
        }
    }

    // A damaged font may claim any height: the line and its magnified picture stay bounded.
    void aFontOfHugeHeightSetsABoundedLine() {
        EditorFixture editor;
        // The glyph has 0 bytes a row, so even 32751 rows need no pixel data.
        editor.Open(editor.WriteFont(
            "tall.fnt", FontBytes({32751, 0, 0, 0, 0}).Glyph({2046, 0, 0, 0, {}}).bytes()));
        editor.Trigger("SampleText1");
        auto* window = editor.Find<ui::SampleTextWindow>("SampleTextWindow1");
        window->findChild<QLineEdit*>(QStringLiteral("SampleText"))
            ->setText(QStringLiteral("ЖЖЖЖ"));
        // Four boxes with one column between neighbours; the final -1 drops the gap after the
        // last.
        QCOMPARE(window->Picture().size(), QSize(4 * (ui::LargestMissingBoxWidth + 1) - 1, 1024));
        const QPixmap magnified =
            window->findChild<QLabel*>(QStringLiteral("SampleMagnified"))->pixmap();
        QVERIFY(qint64{magnified.width()} * magnified.height() <= 16 * 1024 * 1024);
    }

    void aCharacterWithoutAGlyphShowsABoxAndTheWindowFollowsEdits() {
        EditorFixture editor;
        editor.Open(WriteTinyFont(editor));
        editor.Trigger("SampleText1");
        auto* window = editor.Find<ui::SampleTextWindow>("SampleTextWindow1");
        window->findChild<QComboBox*>(QStringLiteral("SampleCodes"))->setCurrentIndex(1);
        window->findChild<QSpinBox*>(QStringLiteral("SampleFirstCode"))->setValue(0x41);
        // Z gives 0x5A - 0x41 = 25, while the font has only indices 0 and 1.
        window->findChild<QLineEdit*>(QStringLiteral("SampleText"))->setText(QStringLiteral("Z"));
        // A box of 3 columns (half the height, at least 3), outlined.
        QCOMPARE(window->Picture().size(), QSize(3, 2));
        // 128 is no multiple of 17, so the outline can't be mistaken for a glyph's pixel.
        QCOMPARE(window->Picture().pixel(0, 0), qRgb(128, 128, 128));

        window->findChild<QLineEdit*>(QStringLiteral("SampleText"))->setText(QStringLiteral("B"));
        editor.Trigger("FontProperties1");
        auto* dialog = editor.Find<QDialog>("FontPropertiesDialog1");
        dialog->findChild<QSpinBox*>(QStringLiteral("HeightBox"))->setValue(3);
        dialog->accept();
        // The picture is fetched anew after each step, as the open window has to follow both the
        // edit and its undo.
        QCOMPARE(window->Picture().height(), 3);
        editor.Trigger("Undo1");
        QCOMPARE(window->Picture().height(), 2);
    }
};

QTEST_MAIN(SampleTextTest)
#include "SampleTextTest.moc"
