/*
 * Drives a symbol grid with synthetic mouse, wheel and key events and logs what it announces.
 * Callers name cells by column and row; CentreOf scrolls the cell into view and gives its viewport
 * point, on which clicks, double clicks and drags rest. The connection made in the constructor
 * fills two parallel lists until the destructor cuts it.
 */
#include "GridProbe.hpp"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

namespace zarnik::testing {

GridProbe::GridProbe(ui::SymbolGrid& grid) : grid_(grid) {
    recording_ = QObject::connect(&grid, &ui::SymbolGrid::SelectCell, [this](int column, int row) {
        announced << QPoint(column, row);
        currentWhenAnnounced << Current();
    });
}

GridProbe::~GridProbe() {
    // The lambda captures this without a context object, so Qt would go on calling it after the
    // probe is gone.
    QObject::disconnect(recording_);
}

QPoint GridProbe::Current() const {
    return {grid_.currentColumn(), grid_.currentRow()};
}

QPoint GridProbe::CentreOf(int column, int row) const {
    const QModelIndex cell = grid_.model()->index(row, column);
    // visualRect depends on the scroll position, so scrolling comes first.
    grid_.scrollTo(cell);
    return grid_.visualRect(cell).center();
}

void GridProbe::Click(int column, int row, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(grid_.viewport(), button, modifiers, CentreOf(column, row));
}

void GridProbe::DoubleClick(int column, int row) {
    QWindow* window = grid_.window()->windowHandle();
    const QPoint inWindow = grid_.viewport()->mapTo(grid_.window(), CentreOf(column, row));
    QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow);
}

void GridProbe::Drag(const QList<QPoint>& cells) {
    // Needs at least one cell, as first() has no answer for an empty list.
    QTest::mousePress(grid_.viewport(), Qt::LeftButton, {},
                      CentreOf(cells.first().x(), cells.first().y()));
    for (const QPoint cell : cells.mid(1)) {
        const QPoint position = CentreOf(cell.x(), cell.y());
        // A move has no button of its own; the held one goes in the buttons argument.
        QMouseEvent move(QEvent::MouseMove, position, grid_.viewport()->mapToGlobal(position),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid_.viewport(), &move);
    }
    QTest::mouseRelease(grid_.viewport(), Qt::LeftButton, {},
                        CentreOf(cells.last().x(), cells.last().y()));
}

void GridProbe::Wheel(int angleDelta) {
    const QPoint position = grid_.viewport()->rect().center();
    QWheelEvent wheel(position, grid_.viewport()->mapToGlobal(position), QPoint(),
                      QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(grid_.viewport(), &wheel);
}

void GridProbe::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&grid_, key, modifiers);
}

} // namespace zarnik::testing
