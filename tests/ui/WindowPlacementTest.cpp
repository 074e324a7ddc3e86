#include "WindowPlacement.hpp"

#include <QTest>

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
        QTest::newRow("room on the right")
            << QRect(0, 40, 520, 500) << editor << screen << QPoint(527, 40);
        QTest::newRow("exactly room on the right")
            << QRect(0, 0, 693, 500) << editor << screen << QPoint(700, 0);
        QTest::newRow("room on the left only")
            << QRect(1000, 40, 520, 500) << editor << screen << QPoint(92, 40);
        QTest::newRow("neither side, more room right")
            << QRect(500, 40, 520, 500) << editor << screen << QPoint(700, 40);
        QTest::newRow("neither side, more room left")
            << QRect(600, 40, 520, 500) << editor << screen << QPoint(0, 40);
        QTest::newRow("anchor low on the screen")
            << QRect(0, 600, 520, 500) << editor << screen << QPoint(527, 300);
        QTest::newRow("anchor above the screen")
            << QRect(0, -30, 520, 500) << editor << screen << QPoint(527, 0);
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
};

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
