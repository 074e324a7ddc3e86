#include "FontDescription.hpp"
#include "FontStandIns.hpp"
#include "PathLabel.hpp"
#include "UserFolders.hpp"

#include <QTest>

using namespace zarnik;

namespace {

// A positive pointSize wins and pixelSize is ignored; otherwise pixelSize must be above zero. A
// QFont keeps only one of the two, the last one set.
QFont FontOf(const QString& family, int pointSize, int pixelSize, QFont::Weight weight, bool italic,
             bool underline, bool strikeOut) {
    QFont font(family);
    if (pointSize > 0) {
        font.setPointSize(pointSize);
    } else {
        font.setPixelSize(pixelSize);
    }
    font.setWeight(weight);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

} // namespace

class TextFormsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::InstallFontStandIns(); }

    void fontDescriptionNamesFaceStylesAndPoints_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("dotsPerInch");
        QTest::addColumn<QString>("description");
        // The size is given in pixels here: 11 * 72 / 96 = 8.25, expected as 8 points.
        QTest::newRow("the design font")
            << FontOf("Arial", 0, 11, QFont::Normal, false, false, false) << 96 << "Arial, 0, 8";
        // The middle number is a sum of styles: bold 1, italic 2, underline 4, strike-out 8. Bold
        // italic gives 1 + 2 = 3, and all four give 15.
        QTest::newRow("bold italic in points")
            << FontOf("Times New Roman", 12, 0, QFont::Bold, true, false, false) << 96
            << "Times New Roman, 3, 12";
        QTest::newRow("underline and strike-out")
            << FontOf("Tahoma", 9, 0, QFont::Normal, false, true, true) << 96 << "Tahoma, 12, 9";
        QTest::newRow("every style")
            << FontOf("Arial", 10, 0, QFont::Black, true, true, true) << 96 << "Arial, 15, 10";
        QTest::newRow("any weight above normal is bold")
            << FontOf("Arial", 8, 0, QFont::Medium, false, false, false) << 96 << "Arial, 1, 8";
        QTest::newRow("light is not bold")
            << FontOf("Arial", 8, 0, QFont::Light, false, false, false) << 96 << "Arial, 0, 8";
        // 11 * 72 / 120 = 6.6 is expected as 7, so points are rounded to the nearest, not cut off.
        QTest::newRow("pixels to points at another resolution")
            << FontOf("Arial", 0, 11, QFont::Normal, false, false, false) << 120 << "Arial, 0, 7";
    }

    void fontDescriptionNamesFaceStylesAndPoints() {
        QFETCH(QFont, font);
        QFETCH(int, dotsPerInch);
        QFETCH(QString, description);
        QCOMPARE(ui::FontDescription(font, dotsPerInch), description);
    }

    void longPathsLoseTheirMiddle_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("widthInCharacters");
        QTest::addColumn<QString>("mustStart");
        QTest::addColumn<QString>("mustEnd");
        // Start and end both demand the whole path, so any shortening fails this row.
        QTest::newRow("fits") << "/home/a/font.fnt" << 40 << "/home/a/font.fnt"
                              << "/home/a/font.fnt";
        QTest::newRow("folder shortened")
            << "/home/user/projects/fonts/large/sample.fnt" << 25 << "/home/"
            << "…/sample.fnt";
        QTest::newRow("name too long keeps its end")
            << "/home/user/an-extremely-long-font-file-name.fnt" << 12 << "…"
            << "name.fnt";
        QTest::newRow("no separator") << "an-extremely-long-font-file-name.fnt" << 12 << "…"
                                      << ".fnt";
    }

    void longPathsLoseTheirMiddle() {
        QFETCH(QString, path);
        QFETCH(int, widthInCharacters);
        QFETCH(QString, mustStart);
        QFETCH(QString, mustEnd);
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(11);
        const QFontMetrics metrics(font);
        // The limit is in pixels, counted in widths of the letter n, so it scales with the font in
        // use.
        const int width = widthInCharacters * metrics.horizontalAdvance(QLatin1Char('n'));
        const QString shown = ui::ElidePath(path, metrics, width);
        QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
        QVERIFY2(shown.startsWith(mustStart), qPrintable(shown));
        QVERIFY2(shown.endsWith(mustEnd), qPrintable(shown));
        // Guards against text that shrinks as room grows: a limit two m widths larger must give at
        // least as many characters.
        const QString wider =
            ui::ElidePath(path, metrics, width + metrics.horizontalAdvance(QStringLiteral("mm")));
        QVERIFY2(wider.size() >= shown.size(), "a wider label shows no less");
    }

    void pathLabelShortensButAnnouncesTheWholePath() {
        ui::PathLabel label(QStringLiteral("пусто"), nullptr);
        label.setGeometry(0, 0, 120, 13);
        const QString path = QStringLiteral("/home/user/projects/fonts/large/sample.fnt");
        label.SetPath(path);
        QCOMPARE(label.Path(), path);
        QCOMPARE(label.text(),
                 ui::ElidePath(path, label.fontMetrics(), label.contentsRect().width()));
        // Without this, the comparison above would also pass if the path simply fitted into the
        // label.
        QVERIFY(label.text() != path);
        QCOMPARE(label.accessibleName(), path);
    }
};

ZARNIK_EDITOR_TEST_MAIN(TextFormsTest)
#include "TextFormsTest.moc"
