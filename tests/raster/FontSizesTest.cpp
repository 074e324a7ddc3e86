/*
 * Checks the search for font sizes that give a wanted line height, at two levels.
 * PartitionPointNear is run over all small ranges, boundaries and guesses, with its predicate
 * calls counted. SizesOfLineHeight is then compared with SizesOfLineHeightByScan, a slow reference
 * that looks at every half point size, using line heights measured once per pixel size. The test
 * fonts must be registered first, which initTestCase does.
 */
#include "FontSizes.hpp"
#include "PartitionPointNear.hpp"
#include "QtTextRaster.hpp"
#include "TestFonts.hpp"

#include <QTest>

#include <map>
#include <vector>

using zarnik::TestFontSize;
using zarnik::TestFontStyle;

// Lets a style travel through a QTest data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(TestFontStyle)

namespace {

// Every half point size measured, one per pixel size, named by a whole point size where one
// gives those pixels: what the search must find without measuring them all.
std::vector<TestFontSize> SizesOfLineHeightByScan(const std::map<int, int>& lineHeights,
                                                  int lineHeight) {
    // Keyed by pixel size, so the result comes out in ascending pixel order, the order in which
    // the search must also return its sizes.
    std::map<int, double> points;
    // Counting in whole halves keeps the sizes exact: 1 is 0.5 points, 2 is 1 point, 3 is 1.5.
    for (int halves = 1; halves <= static_cast<int>(zarnik::LargestPoints * 2); ++halves) {
        const double size = halves / 2.0;
        const int pixels = zarnik::PixelsOfPoints(size);
        const auto known = points.find(pixels);
        // The first size to reach a pixel size is kept unless it is fractional and a whole one
        // follows. If 9.5 and 10 points both gave 13 pixels, 10 would replace 9.5; if 11 and 11.5
        // both gave 15, 11 would stay.
        if (known == points.end() ||
            (halves % 2 == 0 && known->second != static_cast<int>(known->second))) {
            points[pixels] = size;
        }
    }
    std::vector<TestFontSize> sizes;
    for (const auto& [pixels, size] : points) {
        // at() throws for a pixel size that was not measured, so the caller must pass a map that
        // covers all the pixel sizes reached above.
        if (lineHeights.at(pixels) == lineHeight) {
            sizes.push_back({size, pixels});
        }
    }
    return sizes;
}

} // namespace

class FontSizesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void searchFromAnyGuessFindsThePartitionPoint();
    void searchFindsWhatMeasuringEverySizeFinds_data();
    void searchFindsWhatMeasuringEverySizeFinds();
};

void FontSizesTest::initTestCase() {
    const QString problem = zarnik::testing::RegisterTestFonts();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// Every boundary of every short range from every guess, also beyond the end; a guess next to the
// boundary costs at most three calls.
void FontSizesTest::searchFromAnyGuessFindsThePartitionPoint() {
    // Count 0 is the empty range, where 0 is the only boundary there is. Guesses run two past the
    // count to cover a start outside the range.
    for (std::size_t count = 0; count <= 40; ++count) {
        for (std::size_t boundary = 0; boundary <= count; ++boundary) {
            for (std::size_t guess = 0; guess <= count + 2; ++guess) {
                int calls = 0;
                const std::size_t found =
                    zarnik::PartitionPointNear(count, guess, [&](std::size_t index) {
                        ++calls;
                        return index < boundary;
                    });
                const QString at = QStringLiteral("count %1, boundary %2, guess %3")
                                       .arg(count)
                                       .arg(boundary)
                                       .arg(guess);
                QVERIFY2(found == boundary, qPrintable(at));
                // True when the guess is the boundary or the index just before it. The addition is
                // on the left because boundary - 1 would wrap round to a huge value for boundary
                // 0.
                if (guess + 1 >= boundary && guess <= boundary) {
                    QVERIFY2(calls <= 3, qPrintable(at));
                }
            }
        }
    }
}

void FontSizesTest::searchFindsWhatMeasuringEverySizeFinds_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<TestFontStyle>("style");
    QTest::newRow("DejaVu Sans") << QStringLiteral("DejaVu Sans") << TestFontStyle{};
    QTest::newRow("DejaVu Serif bold italic")
        << QStringLiteral("DejaVu Serif") << TestFontStyle{true, true, false, false};
    QTest::newRow("Liberation Sans bold")
        << QStringLiteral("Liberation Sans") << TestFontStyle{true, false, false, false};
}

// Every line height from below the smallest to beyond the largest, those no size has included.
void FontSizesTest::searchFindsWhatMeasuringEverySizeFinds() {
    QFETCH(QString, family);
    QFETCH(TestFontStyle, style);
    std::map<int, int> lineHeights;
    // Measuring up front costs one font per pixel size, and the scan then reuses the map for each
    // height instead of measuring again.
    for (int pixels = 1; pixels <= zarnik::LargestPixelSize(); ++pixels) {
        lineHeights[pixels] = zarnik::LineHeightOf(zarnik::TestSymbolFont(family, style, pixels));
    }
    // The map is ordered by pixel size, so its last entry is the line height of the largest font.
    const int highest = lineHeights.rbegin()->second;
    std::vector<int> heights{-3, 0, highest, highest + 1, 100000};
    for (int height = 1; height <= 120; ++height) {
        heights.push_back(height);
    }
    // Taller lines are sampled at 121, 158, 195 and so on, since trying all of them would repeat
    // the search far more often.
    for (int height = 121; height < highest; height += 37) {
        heights.push_back(height);
    }
    for (const int height : heights) {
        const std::vector<TestFontSize> found = zarnik::SizesOfLineHeight(family, style, height);
        const std::vector<TestFontSize> expected = SizesOfLineHeightByScan(lineHeights, height);
        // Checked before the elements are compared, so that the index i below is valid in both
        // vectors.
        QVERIFY2(found.size() == expected.size(), qPrintable(QString::number(height)));
        for (std::size_t i = 0; i < found.size(); ++i) {
            QCOMPARE(found[i].pixels, expected[i].pixels);
            QCOMPARE(found[i].points, expected[i].points);
        }
    }
}

QTEST_MAIN(FontSizesTest)
#include "FontSizesTest.moc"
