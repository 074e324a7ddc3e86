/*
 * Checks the Qt text drawing against Qt's own font metrics and images. QtTextRaster draws a text
 * on its own line and is tested for size, ink position, grey levels and colour packing. FitCell
 * and DrawnText place such a line in a taller cell, and are tested against the raster by shifting
 * its rows. Setting a font and a text, or passing both to the constructor, comes before reading
 * pixels. The expected values are computed from metrics at run time, so they hold for whatever
 * version of the font is registered.
 */
#include "QtTextRaster.hpp"
#include "DrawnText.hpp"
#include "TestFonts.hpp"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTest>

using zarnik::DrawnText;
using zarnik::FitCell;
using zarnik::QtTextRaster;
using zarnik::TextCell;

namespace {

// A size in pixels does not depend on the screen's resolution, as a size in points would.
QFont LiberationSans(int pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

int Red(std::uint32_t color) {
    return static_cast<int>(color & 0xFF);
}

} // namespace

class QtTextRasterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // QTest pairs a slot with the one of the same name ending in _data and runs the test once for
    // each row that one adds.
    void heightIsTheFontsLineHeight_data();
    void heightIsTheFontsLineHeight();
    void inkLiesWhereTheGlyphIsAndTheGroundIsBlack();
    void everyPixelIsAGrey();
    void colourPacksRedIntoTheLowByteAndReadsBlackOutside();
    void emptyTextShowsAsOneBlank();
    void fitCellSplitsTheSpareRowsAsTheBaselineSplitsTheLine_data();
    void fitCellSplitsTheSpareRowsAsTheBaselineSplitsTheLine();
    void textInACellIsTheLineMovedDownOnBlackRows();
    void widthIsMeasuredForTheTextAskedFor_data();
    void widthIsMeasuredForTheTextAskedFor();
    void rowReadAtOnceIsTheRedOfEveryPixel_data();
    void rowReadAtOnceIsTheRedOfEveryPixel();
};

void QtTextRasterTest::initTestCase() {
    const QString problem = zarnik::testing::RegisterTestFonts();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Qt silently substitutes another family for a missing one, and tests that compare the raster
    // with metrics of the same font would not notice.
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
}

void QtTextRasterTest::heightIsTheFontsLineHeight_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("text");
    QTest::newRow("11 px, one letter") << 11 << QStringLiteral("A");
    QTest::newRow("16 px, no descender") << 16 << QStringLiteral("xo");
    QTest::newRow("16 px, descender and accent") << 16 << QStringLiteral("Йg");
    QTest::newRow("40 px, three characters") << 40 << QStringLiteral("W|j");
}

// The height must depend on the font alone. The rows therefore include texts with and without
// descenders and accents, and the same ascent plus descent is expected for them.
void QtTextRasterTest::heightIsTheFontsLineHeight() {
    QFETCH(int, pixelSize);
    QFETCH(QString, text);
    QtTextRaster raster;
    raster.SetFont(LiberationSans(pixelSize));
    raster.SetText(text);
    const QFontMetrics metrics(LiberationSans(pixelSize));

    QCOMPARE(raster.TextHeight(text.toStdString()), metrics.ascent() + metrics.descent());
    // The width is the advance, the distance to where the next character would start, not the
    // width of the ink.
    QCOMPARE(raster.TextWidth(text.toStdString()), metrics.horizontalAdvance(text));
    QCOMPARE(raster.Image().size(),
             QSize(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()));
}

void QtTextRasterTest::inkLiesWhereTheGlyphIsAndTheGroundIsBlack() {
    const QFont font = LiberationSans(32);
    QtTextRaster raster;
    raster.SetFont(font);
    raster.SetText(QStringLiteral("I"));
    const QFontMetrics metrics(font);
    // The ink box of the letter, moved from baseline coordinates to the raster's top-left origin.
    const QRect ink =
        metrics.tightBoundingRect(QStringLiteral("I")).translated(0, metrics.ascent());
    QVERIFY(!ink.isEmpty());

    // The stem of the letter is several pixels wide at this size, so its centre is fully covered
    // and must be pure white.
    QCOMPARE(Red(raster.PixelColor(ink.center().x(), ink.center().y())), 255);
    // Two pixels on each side leave room for the soft edges, which may reach past the ink box.
    const QRect clearOfInk = ink.adjusted(-2, -2, 2, 2);
    int groundPixels = 0;
    for (int y = 0; y < raster.Image().height(); ++y) {
        for (int x = 0; x < raster.Image().width(); ++x) {
            if (!clearOfInk.contains(x, y)) {
                QCOMPARE(raster.PixelColor(x, y), 0U);
                ++groundPixels;
            }
        }
    }
    // Makes sure the loop has really compared some ground and did not skip the whole picture as
    // ink.
    QVERIFY(groundPixels > 0);
}

void QtTextRasterTest::everyPixelIsAGrey() {
    QtTextRaster raster;
    raster.SetFont(LiberationSans(23));
    raster.SetText(QStringLiteral("Sw@"));
    int partialPixels = 0;
    for (int y = 0; y < raster.Image().height(); ++y) {
        for (int x = 0; x < raster.Image().width(); ++x) {
            const std::uint32_t color = raster.PixelColor(x, y);
            // The shifts bind tighter than the mask, so color >> 8 & 0xFF is the second byte.
            const auto red = color & 0xFF, green = color >> 8 & 0xFF, blue = color >> 16 & 0xFF;
            QVERIFY2(
                red == green && green == blue,
                qPrintable(QStringLiteral("colour %1 at %2,%3").arg(color, 6, 16).arg(x).arg(y)));
            // Adds 1 for a level strictly between black and white. At least one must turn up, or
            // the text was drawn without smoothing.
            partialPixels += red > 0 && red < 255;
        }
    }
    QVERIFY2(partialPixels > 0, "edges are anti-aliased");
}

void QtTextRasterTest::colourPacksRedIntoTheLowByteAndReadsBlackOutside() {
    QtTextRaster raster;
    raster.SetFont(LiberationSans(20));
    raster.SetText(QStringLiteral("H"));
    const QImage& image = raster.Image();
    // Column width() and row height() are the first ones outside, and -1 is the last one before
    // the picture.
    QCOMPARE(raster.PixelColor(image.width(), 0), 0U);
    QCOMPARE(raster.PixelColor(-1, 0), 0U);
    QCOMPARE(raster.PixelColor(0, image.height()), 0U);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The order is the reverse of QRgb, which keeps red in bits 16 to 23. A grey text
            // could not reveal a swap of red and blue, but the test still fixes which bits are
            // filled and that the top byte is 0.
            QCOMPARE(
                raster.PixelColor(x, y),
                static_cast<std::uint32_t>(qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16));
        }
    }
}

// The picture and the measure differ on purpose here: the image is as wide as a space, so there is
// something to show, while TextWidth of the empty text is 0. The height is that of the font in
// both.
void QtTextRasterTest::emptyTextShowsAsOneBlank() {
    const QFont font = LiberationSans(11);
    QtTextRaster raster;
    raster.SetFont(font);
    raster.SetText(QString());
    const QFontMetrics metrics(font);
    QCOMPARE(raster.Image().size(),
             QSize(metrics.horizontalAdvance(QLatin1Char(' ')), metrics.height()));
    QCOMPARE(raster.TextWidth(""), 0);
    QCOMPARE(raster.TextHeight(""), metrics.height());
}

// The spare rows are those left over when a line is put in a higher cell. The rows of the table
// run from an exact fit to far more spare rows than the line itself has.
void QtTextRasterTest::fitCellSplitsTheSpareRowsAsTheBaselineSplitsTheLine_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("spare");
    QTest::newRow("no spare row") << 16 << 0;
    QTest::newRow("one spare row") << 11 << 1;
    QTest::newRow("many spare rows") << 9 << 20;
    QTest::newRow("large line, many spare rows") << 60 << 333;
}

void QtTextRasterTest::fitCellSplitsTheSpareRowsAsTheBaselineSplitsTheLine() {
    QFETCH(int, pixelSize);
    QFETCH(int, spare);
    const QFont font = LiberationSans(pixelSize);
    const QFontMetrics metrics(font);
    const int line = metrics.ascent() + metrics.descent();
    QCOMPARE(zarnik::LineHeightOf(font), line);

    const std::optional<TextCell> cell = FitCell(font, line + spare);
    QVERIFY(cell.has_value());
    QCOMPARE(cell->height, line + spare);
    // The spare rows are shared in the ratio of ascent to descent. With an ascent of 8 in a line
    // of 10, for example, 20 spare rows would put 16 above and 4 below.
    QCOMPARE(cell->top, qRound(static_cast<double>(spare) * metrics.ascent() / line));
    // A cell one row lower than the line cannot hold it, and an empty optional says so instead of
    // a cropped cell.
    QVERIFY(!FitCell(font, line - 1).has_value());
}

void QtTextRasterTest::textInACellIsTheLineMovedDownOnBlackRows() {
    const QFont font = LiberationSans(20);
    const QString text = QStringLiteral("Hg");
    QtTextRaster raster(font, text);
    const int line = raster.Image().height();
    // Seven spare rows with the line starting at row 5 leave five black rows above it and two
    // below. The uneven split would reveal a line placed from the wrong edge.
    const TextCell cell{line + 7, 5};
    DrawnText drawn(font, text, cell);

    QCOMPARE(drawn.TextHeight(text.toStdString()), line + 7);
    QCOMPARE(drawn.TextWidth(text.toStdString()), raster.Image().width());
    for (int y = 0; y < cell.height; ++y) {
        // Runs one column past the picture, which must read as black through both classes.
        for (int x = 0; x <= raster.Image().width(); ++x) {
            const bool onTheLine = y >= cell.top && y < cell.top + line;
            const std::uint32_t expected = onTheLine ? raster.PixelColor(x, y - cell.top) : 0U;
            QCOMPARE(drawn.PixelColor(x, y), expected);
        }
    }
    // Without a cell the text keeps the height of its own line.
    DrawnText unplaced(font, text);
    QCOMPARE(unplaced.TextHeight(text.toStdString()), line);
}

// The text asked for can be the one drawn or a different one, so a raster that simply returned its
// picture's width would fail the second row.
void QtTextRasterTest::widthIsMeasuredForTheTextAskedFor_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("asked");
    QTest::newRow("the text shown") << QStringLiteral("Wj") << QStringLiteral("Wj");
    QTest::newRow("another text") << QStringLiteral("Wj") << QStringLiteral("iii");
    QTest::newRow("empty, shown as a blank") << QString() << QString();
    // UTF-8 replaces the lone surrogate, so that the text measured is not the text shown.
    QTest::newRow("a lone surrogate") << QStringLiteral("W") + QChar(0xD800) + QStringLiteral("W")
                                      << QStringLiteral("W") + QChar(0xD800) + QStringLiteral("W");
}

void QtTextRasterTest::widthIsMeasuredForTheTextAskedFor() {
    QFETCH(QString, shown);
    QFETCH(QString, asked);
    const QFont font = LiberationSans(18);
    QtTextRaster raster(font, shown);
    const QFontMetrics metrics(font);
    const std::string text = asked.toStdString();
    // The expectation takes the same way through UTF-8 as the raster's argument, so a character
    // changed by the conversion is changed on both sides.
    QCOMPARE(raster.TextWidth(text), metrics.horizontalAdvance(QString::fromStdString(text)));
    // The picture is drawn from the original QString, not from the UTF-8 copy, and an empty text
    // is drawn as one space. Its width is therefore compared separately from TextWidth.
    const QString drawn = shown.isEmpty() ? QStringLiteral(" ") : shown;
    QCOMPARE(raster.Image().width(), metrics.horizontalAdvance(drawn));
}

void QtTextRasterTest::rowReadAtOnceIsTheRedOfEveryPixel_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<int>("cellTop");
    QTest::newRow("small, on its line") << 11 << QStringLiteral("Щ") << 0 << 0;
    QTest::newRow("odd width, three characters") << 23 << QStringLiteral("Sw@") << 0 << 0;
    QTest::newRow("large, in a cell") << 60 << QStringLiteral("Йg") << 90 << 11;
    QTest::newRow("empty text") << 16 << QString() << 0 << 0;
}

// Rows from above the picture to below it, each two columns wider than the picture: outside it
// black, as PixelColor reads.
void QtTextRasterTest::rowReadAtOnceIsTheRedOfEveryPixel() {
    QFETCH(int, pixelSize);
    QFETCH(QString, text);
    QFETCH(int, cellHeight);
    QFETCH(int, cellTop);
    // A cell height of 0 in the table means that no cell is given and the text stays on its own
    // line.
    const std::optional<TextCell> cell =
        cellHeight > 0 ? std::optional<TextCell>(TextCell{cellHeight, cellTop}) : std::nullopt;
    DrawnText drawn(LiberationSans(pixelSize), text, cell);
    // Needed only for the picture's width; the pixels under test come from drawn.
    const QtTextRaster raster(LiberationSans(pixelSize), text);
    const int width = raster.Image().width() + 2;
    const int height = drawn.TextHeight(text.toStdString());
    std::vector<std::uint8_t> reds(static_cast<std::size_t>(width));
    int inked = 0;
    for (int y = -1; y <= height; ++y) {
        // The buffer starts each row with a value other than black, so a byte ReadReds leaves
        // unwritten, such as one in the two extra columns or in a row outside, differs from
        // PixelColor's 0.
        std::fill(reds.begin(), reds.end(), std::uint8_t{0xAB});
        drawn.ReadReds(y, reds);
        for (int x = 0; x < width; ++x) {
            QCOMPARE(static_cast<int>(reds[static_cast<std::size_t>(x)]),
                     Red(drawn.PixelColor(x, y)));
            inked += reds[static_cast<std::size_t>(x)] > 0;
        }
    }
    // Guards against a comparison of black with black: a text that is not empty must have left
    // some ink, and the empty one none.
    QCOMPARE(inked > 0, !text.isEmpty());
}

QTEST_MAIN(QtTextRasterTest)
#include "QtTextRasterTest.moc"
