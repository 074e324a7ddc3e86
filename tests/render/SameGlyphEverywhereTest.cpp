// The editor's copy command, zarnik-fnt capture and zarnik-fnt new must make the same glyph of
// the same font, size and text: all three draw through the render library.

#include "DrawnText.hpp"
#include "EditorFixture.hpp"
#include "FontStandIns.hpp"
#include "GridProbe.hpp"
#include "SymbolGrid.hpp"
#include "TestFonts.hpp"
#include "TestSymbolFont.hpp"

#include <QProcess>
#include <QTest>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// The font of one test row. The three helpers below turn it into what each route takes: a QFont in
// points, the font the render library draws with, and command options.
struct FontChoice {
    QString family;
    int points = 0;
    bool bold = false;
    bool italic = false;
};

QFont ChosenInTheDialog(const FontChoice& choice) {
    QFont font(choice.family, choice.points);
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    return font;
}

// The same choice sized in pixels. It supplies the line height the whole test works at and the
// reference glyph compared last.
QFont DrawnIn(const FontChoice& choice) {
    return TestSymbolFont(choice.family, {choice.bold, choice.italic, false, false},
                          PixelsOfPoints(choice.points));
}

// A regular style gives an empty list, so appending the result to a command line adds nothing.
QStringList StyleOptions(const FontChoice& choice) {
    QStringList options;
    if (choice.bold) {
        options << QStringLiteral("--bold");
    }
    if (choice.italic) {
        options << QStringLiteral("--italic");
    }
    return options;
}

// Runs zarnik-fnt; fails the test unless it exits 0.
void RunTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(ZARNIK_FNT), arguments);
    // Waits at most a minute. QVERIFY returns from this function only, so the test that called it
    // carries on to its next statement.
    QVERIFY(tool.waitForFinished(60000));
    // The exit code means something only after a normal exit, so the status is tested first. The
    // tool's error output becomes the failure message.
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             tool.readAllStandardError().constData());
}

FontDocument Loaded(const QString& path) {
    FontDocument document;
    MemoryStructureLog log;
    // QVERIFY contains a bare return and cannot be used in a function that returns a value, so a
    // failed load is only logged with its path.
    if (!document.LoadFont(path.toStdString(), log).Loaded()) {
        qWarning("%s could not be read", qPrintable(path));
    }
    return document;
}

// Three glyphs without spacing, as new makes them, as high as the chosen font's line.
Bytes FontOfHeight(int height) {
    FontBytes font({height, 9, 0, 0, 0});
    for (int n = 1; n <= 3; ++n) {
        // Five pixels at a nibble each need 3 bytes a row, with one nibble to spare.
        GlyphRecord glyph = PatternGlyph(n, 5, 3, height);
        // PatternGlyph derives spacings from the seed, -1 and 1 for n = 1, so both are cleared
        // here.
        glyph.SpaceLeft = 0;
        glyph.SpaceRight = 0;
        font.Glyph(glyph);
    }
    return font.bytes();
}

} // namespace

// Lets addColumn and QFETCH carry a FontChoice. It has to stand at global scope, before the first
// use.
Q_DECLARE_METATYPE(FontChoice)

class SameGlyphEverywhereTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the rows. An empty string from RegisterTestFonts means
    // success; on any other, the check fails and no row runs.
    void initTestCase() {
        const QString problem = RegisterTestFonts();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        ui::InstallFontStandIns();
    }

    void copyCaptureAndNewMakeTheSameGlyph_data() {
        QTest::addColumn<FontChoice>("choice");
        QTest::addColumn<QString>("text");
        const QString sans = QStringLiteral("DejaVu Sans");
        const QString liberation = QStringLiteral("Liberation Sans");
        // Fields left out of the braces keep their defaults, so this row is neither bold nor
        // italic.
        QTest::newRow("DejaVu Sans 12 pt, A") << FontChoice{sans, 12} << QStringLiteral("A");
        QTest::newRow("DejaVu Sans 9 pt bold, Cyrillic")
            << FontChoice{sans, 9, true} << QStringLiteral("Ж");
        QTest::newRow("DejaVu Sans 16 pt italic, descender")
            << FontChoice{sans, 16, false, true} << QStringLiteral("g");
        QTest::newRow("DejaVu Sans 7 pt bold italic, odd width")
            << FontChoice{sans, 7, true, true} << QStringLiteral("W");
        QTest::newRow("Liberation Sans 8 pt, the start font's size")
            << FontChoice{liberation, 8} << QStringLiteral("€");
        QTest::newRow("Liberation Sans 20 pt bold, blank")
            << FontChoice{liberation, 20, true} << QStringLiteral(" ");
        QTest::newRow("DejaVu Serif 30 pt bold italic, ampersand")
            << FontChoice{QStringLiteral("DejaVu Serif"), 30, true, true} << QStringLiteral("&");
    }

    void copyCaptureAndNewMakeTheSameGlyph() {
        QFETCH(FontChoice, choice);
        QFETCH(QString, text);
        // One height serves all routes: the font that the editor and capture work on is built with
        // it, and new receives it as --height.
        const int height = LineHeightOf(DrawnIn(choice));
        EditorFixture editor;
        const QString original = editor.WriteFont("font.fnt", FontOfHeight(height));

        // The scripted answer is queued before the click on Button1 that asks for a font.
        editor.fonts.scripts.push_back({{}, ChosenInTheDialog(choice)});
        QTest::mouseClick(editor.Find("Button1"), Qt::LeftButton);
        editor.Find<QLineEdit>("LabeledEdit3")->setText(text);
        editor.Open(original);
        // Picks the second glyph, which is index 1 in the document and --glyph 2 for capture, as
        // the tool counts from one.
        GridProbe(*editor.Find<ui::SymbolGrid>("StringGrid1")).Click(1, 0);
        QTest::mouseDClick(editor.Find("Panel1"), Qt::LeftButton);
        QVERIFY(editor.messages.shown.empty());
        // Read from the open document in memory; the test does not save it.
        const GlyphRecord copied = editor.Window().Document().Glyph(1);

        const QString points = QString::number(choice.points);
        const QString captured = editor.PathIn("captured.fnt");
        RunTool(QStringList{QStringLiteral("capture"), original, QStringLiteral("--glyph"),
                            QStringLiteral("2"), QStringLiteral("--font"), choice.family,
                            QStringLiteral("--size"), points, QStringLiteral("--text"), text,
                            QStringLiteral("-o"), captured}
                << StyleOptions(choice));
        const QString made = editor.PathIn("new.fnt");
        RunTool(QStringList{QStringLiteral("new"), QStringLiteral("--font"), choice.family,
                            QStringLiteral("--height"), QString::number(height),
                            QStringLiteral("--size"), points, QStringLiteral("--chars"), text,
                            QStringLiteral("-o"), made}
                << StyleOptions(choice));

        // Equal but empty glyphs would pass the comparisons below, so zero width is accepted for
        // the blank row only.
        QVERIFY(copied.WidthPixels > 0 || text == QStringLiteral(" "));
        QVERIFY(copied == Loaded(captured).Glyph(1));
        // The font made by new has the text as its only character, hence index 0 here and 1 for
        // the captured font.
        QVERIFY(copied == Loaded(made).Glyph(0));
        QVERIFY(copied == RenderGlyph(DrawnIn(choice), text).glyph);
    }
};

QTEST_MAIN(SameGlyphEverywhereTest)
#include "SameGlyphEverywhereTest.moc"
