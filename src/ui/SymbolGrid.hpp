#pragma once

#include <QTableWidget>

#include <functional>

namespace zarnik::ui {

// The symbol browser's string grid: text cells of one fixed size, no headings, grid lines, one
// current cell and no editing. It adds one thing to a table widget: SelectCell is emitted with the
// cell that is about to become current, before the move, for every move the user makes — a left
// click (also on the cell that is already current), each further cell reached while dragging with
// the left button, the navigation keys, and the wheel, which moves one row. Nothing else moves
// the current cell: typing does not search, other buttons and the second click of a double-click
// do nothing, and Tab leaves the grid. Enter or Return on the current cell emits CellEntered, and
// a cell's tooltip comes from the tooltip source, asked only when the tooltip is to show.
// Cells are selected in reading order, left to right and row after row: a move selects the cell
// it reaches, Shift with a click or a navigation key selects the run from the anchor to there,
// Ctrl with a click adds or removes one cell, and Ctrl+A selects every cell that holds a text.
class SymbolGrid final : public QTableWidget {
    Q_OBJECT

public:
    SymbolGrid(int cellWidth, int cellHeight, QWidget* parent);

    // Empty for a blank cell.
    QString Cells(int column, int row) const;
    // The text is also the cell's accessible name.
    void SetCell(int column, int row, const QString& text);
    // A picture drawn 1:1 at the cell's right edge, under its text; a null one for none.
    void SetCellPicture(int column, int row, const QImage& picture);
    QImage CellPicture(int column, int row) const;
    // The room a cell's picture has.
    QSize PictureRoom() const;
    // Growing the grid keeps the current cell where it is.
    void SetShape(int columns, int rows);
    // The selected cells in reading order.
    QList<QPoint> SelectedCells() const;
    // Rich text for a cell's tooltip, empty for none.
    void SetToolTipSource(std::function<QString(int column, int row)> source);

    void keyboardSearch(const QString& search) override;

signals:
    void SelectCell(int column, int row);
    void CellEntered(int column, int row);
    void SelectionChanged();
    // The cells grew or shrank with the grid, so their pictures have another room.
    void CellSizeChanged();

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void AnnounceMove(const QModelIndex& target);
    void FitCellsToRoom();
    // The selection after a move to target with these keys held.
    void SelectFor(const QModelIndex& target, Qt::KeyboardModifiers modifiers);
    void SelectRun(int from, int to);
    int ReadingIndex(const QModelIndex& cell) const;

    // Where a run selected with Shift starts, in reading order.
    QSize smallestCell_;
    bool shaped_ = false;
    int anchor_ = 0;
    int wheelRemainder_ = 0;
    std::function<QString(int column, int row)> toolTipSource_;
};

} // namespace zarnik::ui
