/*
 * Checks the panel on which a user picks a font, types a short test symbol, reads its measured
 * size and copies it into the selected glyph by a double click. A font choice is fed in through
 * scripts given to the fixture, and messages are read back from its record. Expected sizes come
 * from QFontMetrics on a font built here, so they follow the registered test fonts. The later
 * tests need a font whose height equals the line height of the label, as the copy is refused
 * otherwise. The last test takes the whole path, from the font choice to the saved file.
 */
#include "DrawnText.hpp"
#include "EditorApplication.hpp"
#include "EditorFixture.hpp"
#include "FontStandIns.hpp"
#include "GridProbe.hpp"
#include "PanelStatusBar.hpp"
#include "PreviewImage.hpp"
#include "SymbolGrid.hpp"
#include "TestFonts.hpp"
#include "TestSymbolLabel.hpp"
#include "UserFolders.hpp"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// Both texts are compared with the shown message in full, so a change of wording in the editor has
// to be repeated here.
const std::string LoadFontFirst = "Сначала загрузите шрифт для редактирования!";
const std::string HeightMustMatch =
    "Высота тестового символа в пикселях должна равняться высоте редактируемого шрифта, "
    "указанной на закладке <Шрифт>!";

// A font as chosen in the dialog, sized in points. The label's font is sized in pixels, and at 96
// dpi the two relate as pixels = points * 96 / 72, so 12 points are 16 pixels.
QFont PointFont(const QString& family, int points) {
    QFont font(family);
    font.setPointSize(points);
    return font;
}

// The test label's font: a character height in pixels, with the styles that are carried.
QFont PixelFont(const QString& family, int pixels, bool bold = false, bool italic = false,
                bool underline = false, bool strikeOut = false) {
    QFont font(family);
    // A size in pixels does not depend on the screen's dpi, and setting it replaces any point
    // size.
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

// A font of glyphCount glyphs of the given height, each with its own spacing.
QString WriteFontOfHeight(EditorFixture& editor, int height, int glyphCount) {
    FontBytes bytes({height, 9, 1, 2, 3});
    for (int n = 1; n <= glyphCount; ++n) {
        // Five pixels take three bytes per row. The spacings are derived from the glyph number, so
        // glyph 21 gets -21 and 31 and can be recognised by them after a copy.
        GlyphRecord glyph = PatternGlyph(n, 5, 3, height);
        glyph.SpaceLeft = -n;
        glyph.SpaceRight = 10 + n;
        bytes.Glyph(glyph);
    }
    return editor.WriteFont("font.fnt", bytes.bytes());
}

// Types text key by key, also characters that have no key of their own on the test keyboard.
void TypeText(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        // The character travels in the event's text while the key is unknown, which lets Cyrillic
        // letters through. sendEvent delivers at once and takes no ownership, so the events can
        // live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// Replaces the symbol by clearing the field and typing into it, so the field's own input handling
// applies, including its limit of three characters.
void TypeTestSymbol(EditorFixture& editor, const QString& text) {
    auto* field = editor.Find<QLineEdit>("LabeledEdit3");
    field->clear();
    TypeText(field, text);
}

unsigned IntensityAt(const GlyphRecord& glyph, int x, int y) {
    // Two pixels share a byte, the left one in the high half, and each row starts at a multiple of
    // WidthBytes. With 3 bytes per row, pixel (3, 1) is the low half of byte 1 * 3 + 1 = 4. The
    // result lies between 0 and 15. Nothing is range-checked, so x and y must lie inside the
    // glyph.
    const std::uint8_t byte = glyph.Pixels[static_cast<std::size_t>(y * glyph.WidthBytes + x / 2)];
    return x % 2 == 0 ? byte >> 4 : byte & 0x0Fu;
}

// The glyph's ink must lie where the letter's outline is: strong ink only on or right beside the
// outline, and every pixel wholly inside the outline inked.
void VerifyInkFollowsTheOutline(const GlyphRecord& glyph, int height, const QFont& font,
                                QChar letter) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> indexes = raw.glyphIndexesForString(QString(letter));
    QCOMPARE(indexes.size(), 1);
    // A raw glyph outline is placed on the baseline, with y = 0 there and the letter above it.
    // Moving it down by the ascent puts the top of the text line at y = 0, where the glyph's first
    // pixel row is.
    const QPainterPath outline =
        raw.pathForGlyph(indexes[0]).translated(0, QFontMetrics(font).ascent());
    int strong = 0;
    int inside = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < glyph.WidthPixels; ++x) {
            const unsigned intensity = IntensityAt(glyph, x, y);
            // Only ink of 12 or more out of 15 counts as strong, so faint smoothed edges may lie a
            // little outside. The rectangle reaches half a pixel beyond the pixel on each side,
            // which tolerates small differences in rasterising.
            if (intensity >= 12) {
                ++strong;
                QVERIFY2(
                    outline.intersects(QRectF(x - 0.5, y - 0.5, 2, 2)),
                    qPrintable(QStringLiteral("ink at %1,%2 away from the letter").arg(x).arg(y)));
            }
            // A pixel that lies completely within the outline needs at least half intensity.
            // Pixels crossed by the edge are left out, because their value depends on smoothing.
            if (outline.contains(QRectF(x, y, 1, 1))) {
                ++inside;
                QVERIFY2(
                    intensity >= 8,
                    qPrintable(QStringLiteral("no ink at %1,%2 inside the letter").arg(x).arg(y)));
            }
        }
    }
    // Without these two counts a blank glyph with no strong ink, or an outline that covers no full
    // pixel, could pass because a check was never reached.
    QVERIFY(strong > 0);
    QVERIFY(inside > 0);
}

} // namespace

class TestSymbolPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A failure in this slot keeps Qt Test from running the others, so missing fonts are
        // reported once, with their reason, and not as many wrong measures.
        const QString problem = RegisterTestFonts();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        ui::InstallFontStandIns();
        // The expected character heights below are the point sizes at 96 dpi.
        QCOMPARE(QWidget().logicalDpiY(), 96);
    }

    // A row scripts one dialog: the fonts taken with Apply, then the one confirmed with OK, or no
    // value for Cancel. The number in the middle of the description follows the styles, 3 for bold
    // italic and 4 for underlined. The expected pixel sizes are rounded: 14 points give 18.67 and
    // so 19, 20 points give 26.67 and so 27.
    void fontChoiceRewritesTheDescriptionAndTheTestFont_data() {
        QTest::addColumn<QList<QFont>>("applied");
        QTest::addColumn<std::optional<QFont>>("confirmed");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QFont>("kept");
        QTest::addColumn<QFont>("labelFont");

        QFont serifBoldItalic = PointFont(QStringLiteral("DejaVu Serif"), 12);
        serifBoldItalic.setBold(true);
        serifBoldItalic.setItalic(true);
        QFont underlined = PointFont(QStringLiteral("DejaVu Sans"), 14);
        underlined.setUnderline(true);
        QFont medium = PointFont(QStringLiteral("Liberation Sans"), 20);
        // QFont::bold() is false for Medium, yet the row expects this font to be described with 9
        // and to appear in bold on the label, struck out as well.
        medium.setWeight(QFont::Medium);
        medium.setStrikeOut(true);

        QTest::newRow("OK") << QList<QFont>{} << std::optional<QFont>(serifBoldItalic)
                            << QStringLiteral("DejaVu Serif, 3, 12") << serifBoldItalic
                            << PixelFont(QStringLiteral("DejaVu Serif"), 16, true, true);
        // Cancel does not take back an Apply: the applied font remains in the description, on the
        // label and as the start of the next dialog.
        QTest::newRow("Apply, then Cancel keeps what was applied")
            << QList<QFont>{underlined} << std::optional<QFont>()
            << QStringLiteral("DejaVu Sans, 4, 14") << underlined
            << PixelFont(QStringLiteral("DejaVu Sans"), 19, false, false, true);
        QTest::newRow("two Applies, then OK")
            << QList<QFont>{underlined, serifBoldItalic} << std::optional<QFont>(medium)
            << QStringLiteral("Liberation Sans, 9, 20") << medium
            << PixelFont(QStringLiteral("Liberation Sans"), 27, true, false, false, true);
    }

    void fontChoiceRewritesTheDescriptionAndTheTestFont() {
        QFETCH(QList<QFont>, applied);
        QFETCH(std::optional<QFont>, confirmed);
        QFETCH(QString, description);
        QFETCH(QFont, kept);
        QFETCH(QFont, labelFont);
        EditorFixture editor;
        TypeTestSymbol(editor, QStringLiteral("Жg"));
        // One script is queued but the button is clicked twice. The second opening serves only to
        // record the font with which the dialog starts.
        editor.fonts.scripts.push_back(
            {std::vector<QFont>(applied.begin(), applied.end()), confirmed});

        QTest::mouseClick(editor.Find("Button1"), Qt::LeftButton);

        QCOMPARE(editor.Text("LabeledEdit2"), description);
        auto* label = editor.Find<ui::TestSymbolLabel>("TestLabel");
        // The properties are compared one by one, because comparing whole QFont objects would also
        // bring in attributes that this test has no say about.
        QCOMPARE(label->font().family(), labelFont.family());
        QCOMPARE(label->font().pixelSize(), labelFont.pixelSize());
        QCOMPARE(label->font().bold(), labelFont.bold());
        QCOMPARE(label->font().italic(), labelFont.italic());
        QCOMPARE(label->font().underline(), labelFont.underline());
        QCOMPARE(label->font().strikeOut(), labelFont.strikeOut());
        const QFontMetrics metrics(labelFont);
        // The metrics come from the expected font, not from the label's own, so a wrong font on
        // the label cannot confirm itself.
        QCOMPARE(editor.Text("LabeledHeight"), QString::number(metrics.height()));
        QCOMPARE(editor.Text("LabeledWidth"), QString::number(metrics.horizontalAdvance("Жg")));

        // The next opening starts from the font the dialog was left with.
        QTest::mouseClick(editor.Find("Button1"), Qt::LeftButton);
        QCOMPARE(editor.fonts.starts.size(), 2U);
        // The dialog must get back the font as it was chosen, in points and with its Medium
        // weight, not the pixel-sized one derived for the label.
        QCOMPARE(editor.fonts.starts[1], kept);
    }

    void cancelledFontDialogChangesNothing() {
        EditorFixture editor;
        const QFont before = editor.Find<ui::TestSymbolLabel>("TestLabel")->font();
        // No script is queued, and the dialog then counts as cancelled without an Apply.
        QTest::mouseClick(editor.Find("Button1"), Qt::LeftButton);
        QCOMPARE(editor.fonts.starts.size(), 1U);
        QCOMPARE(editor.Text("LabeledEdit2"), QStringLiteral("Arial, 0, 8"));
        QCOMPARE(editor.Find<ui::TestSymbolLabel>("TestLabel")->font(), before);
        // The height field is still empty, so a cancelled dialog does not even trigger a
        // measurement.
        QCOMPARE(editor.Text("LabeledHeight"), QString());
    }

    void measuresFollowTheTestSymbol_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("one letter") << QStringLiteral("A") << QStringLiteral("A");
        QTest::newRow("Cyrillic and a descender") << QStringLiteral("Щg") << QStringLiteral("Щg");
        // The field takes three characters. Of "W|jx" the x is dropped, and the measures must be
        // those of "W|j".
        QTest::newRow("a fourth character is not taken")
            << QStringLiteral("W|jx") << QStringLiteral("W|j");
    }

    void measuresFollowTheTestSymbol() {
        QFETCH(QString, typed);
        QFETCH(QString, symbol);
        EditorFixture editor;
        TypeTestSymbol(editor, typed);

        auto* label = editor.Find<ui::TestSymbolLabel>("TestLabel");
        QCOMPARE(editor.Text("LabeledEdit3"), symbol);
        QCOMPARE(label->text(), symbol);
        const QFontMetrics metrics(label->font());
        QCOMPARE(editor.Text("LabeledHeight"), QString::number(metrics.height()));
        QCOMPARE(editor.Text("LabeledWidth"), QString::number(metrics.horizontalAdvance(symbol)));
        // The label is exactly as large as the text: the advance width by the line height, placed
        // at the origin with no margin.
        QCOMPARE(label->geometry(),
                 QRect(0, 0, metrics.horizontalAdvance(symbol), metrics.height()));

        // Light grey ink on black, as the capture reads it.
        const QImage shown = label->grab().toImage();
        QCOMPARE(shown.pixel(0, 0), qRgb(0, 0, 0));
        int brightest = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                // Equal red, green and blue rule out coloured subpixel smoothing, and make it
                // enough to look at red for the brightness below.
                QCOMPARE(qGreen(pixel), qRed(pixel));
                QCOMPARE(qBlue(pixel), qRed(pixel));
                brightest = std::max(brightest, qRed(pixel));
            }
        }
        QVERIFY2(brightest >= 192, qPrintable(QString::number(brightest)));

        editor.Find<QLineEdit>("LabeledEdit3")->clear();
        QCOMPARE(editor.Text("LabeledWidth"), QStringLiteral("0"));
        // An empty symbol is reported with width 0, but the label itself keeps the width of one
        // space and does not collapse.
        QCOMPARE(label->width(), metrics.horizontalAdvance(QLatin1Char(' ')));
    }

    void typingIntoAMeasureFieldIsUndone_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("height") << QStringLiteral("LabeledHeight");
        QTest::newRow("width") << QStringLiteral("LabeledWidth");
    }

    void typingIntoAMeasureFieldIsUndone() {
        QFETCH(QString, field);
        EditorFixture editor;
        TypeTestSymbol(editor, QStringLiteral("Ab"));
        const QString height = editor.Text("LabeledHeight");
        const QString width = editor.Text("LabeledWidth");

        // The Latin-1 copy of the name lives until the end of this statement, so its pointer may
        // be used inside the call but not be kept.
        auto* edit = editor.Find<QLineEdit>(field.toLatin1().constData());
        edit->setFocus();
        // Puts the cursor at the end without selecting anything, so that the keys below act on
        // single characters.
        edit->end(false);
        TypeText(edit, QStringLiteral("7"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        // The second Backspace is what tells the cases apart. In a field that simply accepted
        // input, 19 would become 197, then 19, then 1; here each edit has to be undone.
        QTest::keyClick(edit, Qt::Key_Backspace);

        QCOMPARE(editor.Text("LabeledHeight"), height);
        QCOMPARE(editor.Text("LabeledWidth"), width);
        QCOMPARE(editor.Text("LabeledEdit3"), QStringLiteral("Ab"));
    }

    // Each reason for a refusal is tried with both the panel and the label as target. The offset
    // is added to the label's line height, so 1 and -1 miss the match by one pixel on either side;
    // it is ignored when no font is loaded.
    void copyIsRefusedWithItsReason_data() {
        QTest::addColumn<bool>("loadFont");
        QTest::addColumn<int>("heightOffset");
        QTest::addColumn<QString>("target");
        QTest::addColumn<std::string>("message");
        QTest::newRow("no font, panel") << false << 0 << QStringLiteral("Panel1") << LoadFontFirst;
        QTest::newRow("no font, test symbol")
            << false << 0 << QStringLiteral("TestLabel") << LoadFontFirst;
        QTest::newRow("font one pixel higher, panel")
            << true << 1 << QStringLiteral("Panel1") << HeightMustMatch;
        QTest::newRow("font one pixel lower, test symbol")
            << true << -1 << QStringLiteral("TestLabel") << HeightMustMatch;
    }

    void copyIsRefusedWithItsReason() {
        QFETCH(bool, loadFont);
        QFETCH(int, heightOffset);
        QFETCH(QString, target);
        QFETCH(std::string, message);
        EditorFixture editor;
        TypeTestSymbol(editor, QStringLiteral("A"));
        auto* label = editor.Find<ui::TestSymbolLabel>("TestLabel");
        if (loadFont) {
            editor.Open(WriteFontOfHeight(editor, LineHeightOf(label->font()) + heightOffset, 3));
            // A stale measure field has no say.
            editor.Find<QLineEdit>("LabeledHeight")->blockSignals(true);
            // The field now shows the height of the loaded font, as if the two agreed, and with
            // its signals blocked it cannot correct itself. The copy must still be refused, so it
            // has to measure the label's font and not read the field.
            editor.Find<QLineEdit>("LabeledHeight")
                ->setText(QString::number(editor.Window().Document().Header().Height));
        }
        // Copies the glyphs, so the later comparison is made against the old state and not against
        // the live document.
        const std::vector<GlyphRecord> before = editor.Window().Document().Glyphs();

        QTest::mouseDClick(editor.Find(target.toLatin1().constData()), Qt::LeftButton);

        QCOMPARE(editor.messages.shown.size(), 1U);
        QCOMPARE(editor.messages.shown[0].text, message);
        QCOMPARE(QString::fromStdString(editor.messages.shown[0].caption), ui::ApplicationTitle());
        QVERIFY(editor.Window().Document().Glyphs() == before);
        // The first status panel stays empty, so a refused copy does not mark the font as changed.
        QCOMPARE(editor.Find<ui::PanelStatusBar>("StatusBar")->PanelText(0), QString());
    }

    void copyOnABlankCellDoesNothing() {
        EditorFixture editor;
        TypeTestSymbol(editor, QStringLiteral("A"));
        const int height = LineHeightOf(editor.Find<ui::TestSymbolLabel>("TestLabel")->font());
        editor.Open(WriteFontOfHeight(editor, height, 3));
        // Cell (7, 2) is index 39 in a font of 3 glyphs. The height does match, so the blank cell
        // is the only thing that stands in the way of the copy.
        GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1")).Click(7, 2);
        const std::vector<GlyphRecord> before = editor.Window().Document().Glyphs();

        QTest::mouseDClick(editor.Find("Panel1"), Qt::LeftButton);

        // Unlike the refusals above, this case passes silently, without a message.
        QVERIFY(editor.messages.shown.empty());
        QVERIFY(editor.Window().Document().Glyphs() == before);
        QCOMPARE(editor.Find<ui::PanelStatusBar>("StatusBar")->PanelText(0), QString());
        QCOMPARE(editor.Window().SelectedCol(), 0);
    }

    // As a new user: choose a font whose line height is the font's, type a letter, double-click
    // the copy panel, save, and find the letter in the file.
    void copiedLetterIsSavedIntoTheFont() {
        EditorFixture editor;
        const QFont chosen = PointFont(QStringLiteral("DejaVu Sans"), 12);
        editor.fonts.scripts.push_back({{}, chosen});
        QTest::mouseClick(editor.Find("Button1"), Qt::LeftButton);
        TypeTestSymbol(editor, QStringLiteral("A"));
        // 12 points at 96 dpi are 16 pixels, so this is the font the label is expected to have
        // after the choice.
        const QFont labelFont = PixelFont(QStringLiteral("DejaVu Sans"), 16);
        const int height = LineHeightOf(labelFont);
        QCOMPARE(editor.Text("LabeledHeight"), QString::number(height));

        editor.Open(WriteFontOfHeight(editor, height, 24));
        // A copy of the whole document, while after below is a reference to the live one. A
        // reference here would compare the changed document with itself.
        const FontDocument before = editor.Window().Document();
        // Cell (4, 1) is index 20, and so glyph number 21.
        GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1")).Click(4, 1);
        QTest::mouseDClick(editor.Find("Panel1"), Qt::LeftButton);

        QVERIFY(editor.messages.shown.empty());
        const FontDocument& after = editor.Window().Document();
        // The expected glyph is rendered from the label's font with the old glyph passed in. The
        // copy replaces width and pixels but keeps the spacings, -21 and 31 for glyph 21.
        const CapturedGlyph expected =
            RenderGlyph(labelFont, QStringLiteral("A"), before.Glyph(20));
        const GlyphRecord& copied = after.Glyph(20);
        QCOMPARE(copied.WidthPixels, QFontMetrics(labelFont).horizontalAdvance(QLatin1Char('A')));
        // The row size is rounded up to whole bytes: a width of 11 pixels would take 6.
        QCOMPARE(copied.WidthBytes, (copied.WidthPixels + 1) / 2);
        QCOMPARE(copied.SpaceLeft, -21);
        QCOMPARE(copied.SpaceRight, 31);
        QVERIFY(copied == expected.glyph);
        QCOMPARE(after.GlyphCount(), 24);
        QCOMPARE(after.Header(), before.Header());
        for (int i = 0; i < 24; ++i) {
            // Index 20 is the one glyph allowed to differ; a copy that touched a neighbour would
            // show up here.
            QVERIFY(i == 20 || after.Glyph(i) == before.Glyph(i));
        }
        QCOMPARE(editor.Text("LabeledNumber"), QStringLiteral("21"));
        QCOMPARE(editor.Text("LabeledFileWidth"), QString::number(copied.WidthPixels));
        QCOMPARE(editor.Text("LabeledFileSpaceLeft"), QStringLiteral("-21"));
        QCOMPARE(editor.Find<ui::PreviewImage>("Image1")->Picture(),
                 ExpectedPicture(copied, height));
        // The changed mark appears with the copy and must be gone again after saving.
        QCOMPARE(editor.Find<ui::PanelStatusBar>("StatusBar")->PanelText(0),
                 QStringLiteral("Изменено"));

        editor.SaveAs(editor.PathIn("saved.fnt"));
        QCOMPARE(editor.Find<ui::PanelStatusBar>("StatusBar")->PanelText(0), QString());
        // The file is loaded into a fresh document, so the check covers what was written to disk
        // and not what the editor holds in memory.
        FontDocument saved;
        MemoryStructureLog log;
        QVERIFY(saved.LoadFont(editor.PathIn("saved.fnt").toStdString(), log).Done());
        QVERIFY(saved.Glyph(20) == copied);
        // The comparison with RenderGlyph does not show that the rendering is a proper letter.
        // This check measures the saved pixels against the outline in the font itself.
        VerifyInkFollowsTheOutline(saved.Glyph(20), height, labelFont, QLatin1Char('A'));
    }
};

ZARNIK_EDITOR_TEST_MAIN(TestSymbolPanelTest)
#include "TestSymbolPanelTest.moc"
