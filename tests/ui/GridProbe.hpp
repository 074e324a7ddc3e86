#pragma once

#include "SymbolGrid.hpp"

#include <QList>
#include <QPoint>

namespace zarnik::testing {

// Records every SelectCell of a grid together with the current cell at that moment, so that a
// test sees which cells were announced and that each came before its move.
class GridProbe {
public:
    explicit GridProbe(ui::SymbolGrid& grid);
    ~GridProbe();
    GridProbe(const GridProbe&) = delete;
    GridProbe& operator=(const GridProbe&) = delete;

    QList<QPoint> announced;
    QList<QPoint> currentWhenAnnounced;

    QPoint Current() const;
    QPoint CentreOf(int column, int row) const;

    void Click(int column, int row, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {});
    // A double click as the window system delivers it: press, release, double click, release.
    void DoubleClick(int column, int row);
    // Presses the left button on the first cell, moves over the others, releases on the last.
    void Drag(const QList<QPoint>& cells);
    void Wheel(int angleDelta);
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

private:
    ui::SymbolGrid& grid_;
    QMetaObject::Connection recording_;
};

} // namespace zarnik::testing
