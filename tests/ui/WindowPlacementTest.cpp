/*
 * Checks the geometry that puts an editor window next to a main window. PlaceBeside is given a
 * fixed size and returns a position, while FitBeside may also shrink the window down to a minimum
 * size and returns a whole rectangle. Both take the screen as a rectangle that need not start at
 * zero, and a gap of 8. The cases work on plain rectangles, so no window is opened.
 */
#include "WindowPlacement.hpp"

#include <QTest>

using zarnik::ui::FitBeside;
using zarnik::ui::PlaceBeside;

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void theEditorGoesBesideTheMainWindowAndStaysOnTheScreen_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("place");

        const QRect screen(0, 0, 1600, 1000);
        const QSize editor(900, 700);
        // QRect::right() is x + width - 1, here 519, and adding the gap of 8 gives 527.
        QTest::newRow("room on the right")
            << QRect(0, 40, 520, 500) << editor << screen << QPoint(527, 40);
        // The boundary case: 692 + 8 = 700, and 700 + 900 ends exactly at the screen width of
        // 1600.
        QTest::newRow("exactly room on the right")
            << QRect(0, 0, 693, 500) << editor << screen << QPoint(700, 0);
        // The right side would start at 1527 and overflow, so the left is used: 1000 - 8 - 900 =
        // 92.
        QTest::newRow("room on the left only")
            << QRect(1000, 40, 520, 500) << editor << screen << QPoint(92, 40);
        // There are 580 pixels free on the right and 500 on the left, so the window is pushed
        // against the right edge, 1600 - 900 = 700, and overlaps the anchor.
        QTest::newRow("neither side, more room right")
            << QRect(500, 40, 520, 500) << editor << screen << QPoint(700, 40);
        QTest::newRow("neither side, more room left")
            << QRect(600, 40, 520, 500) << editor << screen << QPoint(0, 40);
        // The top normally follows the anchor, but 600 + 700 passes the bottom, so it moves up to
        // 1000 - 700 = 300.
        QTest::newRow("anchor low on the screen")
            << QRect(0, 600, 520, 500) << editor << screen << QPoint(527, 300);
        QTest::newRow("anchor above the screen")
            << QRect(0, -30, 520, 500) << editor << screen << QPoint(527, 0);
        // When the size exceeds the screen, the top left corner is what stays visible.
        QTest::newRow("window larger than the screen")
            << QRect(0, 40, 520, 500) << QSize(2000, 1200) << screen << QPoint(0, 0);
        QTest::newRow("second screen to the right")
            << QRect(1700, 100, 520, 500) << editor << QRect(1600, 0, 1920, 1080)
            << QPoint(2227, 100);
        QTest::newRow("second screen, room on its left only")
            << QRect(2900, 100, 520, 500) << editor << QRect(1600, 0, 1920, 1080)
            << QPoint(1992, 100);
    }

    void theEditorGoesBesideTheMainWindowAndStaysOnTheScreen() {
        QFETCH(QRect, anchor);
        QFETCH(QSize, size);
        QFETCH(QRect, screen);
        QFETCH(QPoint, place);
        QCOMPARE(PlaceBeside(anchor, size, screen, 8), place);
    }

    // The main window at its default size with a frame (617 x 521), centred as a window
    // manager places it; the editor prefers 902 x 670 and takes no less than 332 x 450.
    void theEditorFitsBesideTheCentredMainWindow_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("place");

        // The anchor spans x 651 to 1267, so the editor starts at 1275. Its width is cut from 902
        // to 1919 - 1275 = 644, while the top stays level with the anchor at 279.
        QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080) << QRect(1275, 279, 644, 670);
        // The anchor's top is 123, and 123 + 670 would pass 768, so the editor moves up to 98 and
        // keeps its full height.
        QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768) << QRect(998, 98, 367, 670);
        QTest::newRow("1366 x 768 under a panel")
            << QRect(0, 27, 1366, 741) << QRect(998, 98, 367, 670);
        QTest::newRow("2560 x 1440: room for the whole editor")
            << QRect(0, 0, 2560, 1440) << QRect(1595, 459, 902, 670);
    }

    void theEditorFitsBesideTheCentredMainWindow() {
        QFETCH(QRect, screen);
        QFETCH(QRect, place);
        const QSize mainWindow(617, 521);
        // QRect::center() rounds down and dividing a QPoint rounds to nearest, so one is added
        // back: for a 1920 wide screen, 959 - 309 + 1 = 651.
        const QRect anchor(screen.center() - QPoint(mainWindow.width(), mainWindow.height()) / 2 +
                               QPoint(1, 1),
                           mainWindow);
        const QRect fitted = FitBeside(anchor, QSize(902, 670), QSize(332, 450), screen, 8);
        QCOMPARE(fitted, place);
        QVERIFY(!fitted.intersects(anchor));
        QVERIFY(screen.contains(fitted));
    }

    void withoutRoomForBothTheEditorStaysWholeOnTheScreen() {
        const QRect screen(0, 0, 800, 600);
        const QRect anchor(92, 50, 617, 521);
        const QRect fitted = FitBeside(anchor, QSize(902, 670), QSize(332, 450), screen, 8);
        // Neither side has the minimum width of 332 free, so the width falls to that minimum and
        // the height is capped at the screen's 600. Overlap with the anchor is accepted here,
        // hence no intersection check.
        QCOMPARE(fitted.size(), QSize(332, 600));
        QVERIFY(screen.contains(fitted));
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
