/*
 * Draws a table of cells that each hold a short text and a picture, and turns clicks, drags, keys
 * and the wheel into announced moves and selections. For a user's move, AnnounceMove emits
 * SelectCell while the old cell is still current, the table widget then changes the current cell,
 * and SelectFor sets the selection, before that change for the mouse and after it for keys and
 * wheel. selectionCommand keeps the table widget from selecting by itself meanwhile. Reading
 * indexes and anchor_ tie the selection methods together. FitCellsToRoom sizes the cells after
 * each resize or new shape.
 */
#include "SymbolGrid.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace zarnik::ui {

namespace {

// The item data role that carries a picture from SetCellPicture to the delegate; the style does
// not draw it by itself.
constexpr int PictureRole = Qt::UserRole;

// A cell's picture stands at its right edge, in the middle from top to bottom, 1:1; its text 2
// pixels in from the cell's left and top edges, clipped to the cell, over the picture on a patch of
// ground. A selected cell is tinted and framed in the highlight colour, so that it shows over a
// picture too.
class CellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints in layers: the style's ground, the picture, the selection's frame and tint, and last
    // the text, so that nothing covers the number.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = cell.text;
        // With the text cleared, the style draws just the cell's ground and state; the text is
        // drawn below, once the picture is in place.
        cell.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view != nullptr ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);

        constexpr int TextInset = 2;
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->save();
        painter->setClipRect(option.rect);
        const QImage picture = index.data(PictureRole).value<QImage>();
        if (!picture.isNull()) {
            QRect place(QPoint(), picture.size());
            place.moveCenter(option.rect.center());
            // Changes the horizontal place alone, so the vertical centring from the line before is
            // kept.
            place.moveRight(option.rect.right());
            painter->drawImage(place.topLeft(), picture);
        }
        if (selected) {
            QColor tint = option.palette.color(QPalette::Highlight);
            painter->setPen(tint);
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size; without
            // the -1 the right and bottom sides would be clipped away.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            // Without a picture the tint is fully transparent and the style's own ground stays as
            // it is; over a picture, 96 of 255 lets the glyph show through.
            tint.setAlpha(picture.isNull() ? 0 : 96);
            painter->fillRect(option.rect, tint);
        }
        painter->setFont(option.font);
        const QRect textPlace = option.rect.adjusted(TextInset, TextInset, 0, 0);
        constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        if (!picture.isNull()) {
            // On a patch of the cell's ground, the number reads over the glyph's greys.
            const QRect patch = painter->fontMetrics()
                                    .boundingRect(textPlace, TextFlags, text)
                                    .adjusted(-1, 0, 1, 0);
            painter->fillRect(
                patch, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        }
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(textPlace, TextFlags, text);
        painter->restore();
    }
};

// One notch of a common mouse wheel, in the eighths of a degree that angleDelta reports.
constexpr int WheelStep = 120;

} // namespace

SymbolGrid::SymbolGrid(int cellWidth, int cellHeight, QWidget* parent)
    : QTableWidget(1, 1, parent), smallestCell_(cellWidth, cellHeight) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        // Lets the sections be as small as the caller asks; otherwise the style's minimum could
        // make them larger.
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(cellWidth);
    verticalHeader()->setDefaultSectionSize(cellHeight);
    setShowGrid(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setItemDelegate(new CellDelegate(this));
    // Made current before the connection below, so this first selection is not passed on as
    // SelectionChanged.
    setCurrentCell(0, 0);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SymbolGrid::SelectionChanged);
}

QList<QPoint> SymbolGrid::SelectedCells() const {
    QModelIndexList selected = selectionModel()->selectedIndexes();
    // The selection model gives no promise of reading order, so the indexes are sorted here.
    std::sort(selected.begin(), selected.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        return ReadingIndex(a) < ReadingIndex(b);
    });
    QList<QPoint> cells;
    for (const QModelIndex& cell : selected) {
        cells.append(QPoint(cell.column(), cell.row()));
    }
    return cells;
}

// Counts cells from 0, row after row: with 16 columns, column 3 of row 2 is 3 + 2 * 16 = 35. The
// number holds for the present column count, so after a change of shape it can mean another cell.
int SymbolGrid::ReadingIndex(const QModelIndex& cell) const {
    return cell.column() + cell.row() * columnCount();
}

// Selects the cells between two reading indexes, both included and in either order, as one range
// per row. With 16 columns, 20 and 5 give columns 5 to 15 of row 0, then columns 0 to 4 of row 1.
// Both indexes must lie in the grid.
void SymbolGrid::SelectRun(int from, int to) {
    QItemSelection run;
    const int columns = columnCount();
    for (int index = std::min(from, to); index <= std::max(from, to);) {
        const int row = index / columns;
        const int last = std::min(std::max(from, to), (row + 1) * columns - 1);
        run.select(model()->index(row, index % columns), model()->index(row, last % columns));
        index = last + 1;
    }
    // One call for the whole run replaces the old selection in a single step, so listeners do not
    // see it row by row.
    selectionModel()->select(run, QItemSelectionModel::ClearAndSelect);
}

void SymbolGrid::SelectFor(const QModelIndex& target, Qt::KeyboardModifiers modifiers) {
    const int index = ReadingIndex(target);
    // Shift is tested first and so wins over Ctrl. It leaves anchor_ alone, so further Shift moves
    // stretch or shrink the run from the same start.
    if ((modifiers & Qt::ShiftModifier) != 0) {
        SelectRun(anchor_, index);
        return;
    }
    // Ctrl moves the anchor too, even when the toggle takes the cell out of the selection.
    anchor_ = index;
    if ((modifiers & Qt::ControlModifier) != 0) {
        selectionModel()->select(target, QItemSelectionModel::Toggle);
        return;
    }
    selectionModel()->select(target, QItemSelectionModel::ClearAndSelect);
}

QString SymbolGrid::Cells(int column, int row) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell != nullptr ? cell->text() : QString();
}

void SymbolGrid::SetCell(int column, int row, const QString& text) {
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr) {
        cell = new QTableWidgetItem();
        // Without the editable flag; the table takes ownership of the item in setItem.
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, cell);
    }
    cell->setText(text);
    cell->setData(Qt::AccessibleTextRole, text);
}

// A cell that has no item yet ignores the picture, so SetCell has to come first, if need be with
// an empty text.
void SymbolGrid::SetCellPicture(int column, int row, const QImage& picture) {
    if (QTableWidgetItem* cell = item(row, column)) {
        cell->setData(PictureRole, picture);
    }
}

QImage SymbolGrid::CellPicture(int column, int row) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell != nullptr ? cell->data(PictureRole).value<QImage>() : QImage();
}

QSize SymbolGrid::PictureRoom() const {
    // Inside the grid line that closes each cell on its right and bottom.
    return {columnWidth(0) - 1, rowHeight(0) - 1};
}

void SymbolGrid::SetShape(int columns, int rows) {
    setColumnCount(columns);
    setRowCount(rows);
    // Set before the fitting, which keeps the smallest size while the grid is not shaped.
    shaped_ = true;
    FitCellsToRoom();
}

void SymbolGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    FitCellsToRoom();
}

// Once every row of a shaped grid fits, the cells share the room out, so that a larger window
// shows larger glyphs; until then, and in the one cell of a grid not shaped yet, they keep their
// smallest size and the grid scrolls.
void SymbolGrid::FitCellsToRoom() {
    // The room as it would be without scroll bars, so their coming and going does not change the
    // result.
    const QSize room = maximumViewportSize();
    QSize cell = smallestCell_;
    if (shaped_ && room.height() >= rowCount() * smallestCell_.height()) {
        // With 10 rows at least 20 high, a room 255 high gives 255 / 10 = 25 for each row and
        // leaves 5 pixels over; below 200 the rows stay at 20. The width has its own lower limit,
        // so columns may still need scrolling.
        cell = QSize(std::max(smallestCell_.width(), room.width() / std::max(columnCount(), 1)),
                     std::max(smallestCell_.height(), room.height() / std::max(rowCount(), 1)));
    }
    if (cell == QSize(columnWidth(0), rowHeight(0))) {
        return;
    }
    horizontalHeader()->setDefaultSectionSize(cell.width());
    verticalHeader()->setDefaultSectionSize(cell.height());
    // Sent after both sizes are set, so that a listener reading PictureRoom gets the new room.
    emit CellSizeChanged();
}

void SymbolGrid::SetToolTipSource(std::function<QString(int column, int row)> source) {
    toolTipSource_ = std::move(source);
}

bool SymbolGrid::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QTableWidget::viewportEvent(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex cell = indexAt(help->pos());
    const QString text =
        cell.isValid() && toolTipSource_ ? toolTipSource_(cell.column(), cell.row()) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        // The tip is bound to the cell's rectangle, so it goes away when the pointer leaves the
        // cell.
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(cell));
    }
    return true;
}

void SymbolGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit CellEntered(currentColumn(), currentRow());
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        event->accept();
        int last = -1;
        // Looks for the last cell with a text and selects from the first cell up to it, so blank
        // cells in between are included. In a blank grid the selection stays as it was.
        for (int index = 0; index < rowCount() * columnCount(); ++index) {
            if (!Cells(index % columnCount(), index / columnCount()).isEmpty()) {
                last = index;
            }
        }
        if (last >= 0) {
            SelectRun(0, last);
        }
        return;
    }
    const QModelIndex before = currentIndex();
    QTableWidget::keyPressEvent(event);
    if (currentIndex() != before && currentIndex().isValid()) {
        // The table has moved the current cell without selecting. Passing on Shift alone keeps
        // Ctrl with a navigation key from toggling cells.
        SelectFor(currentIndex(), event->modifiers() & Qt::ShiftModifier);
    }
}

void SymbolGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QModelIndex target = indexAt(event->position().toPoint());
    if (target.isValid()) {
        // Must precede the base call, which makes the target current; this also announces a click
        // on the cell that is already current.
        AnnounceMove(target);
        SelectFor(target, event->modifiers());
    }
    QTableWidget::mousePressEvent(event);
}

void SymbolGrid::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) != 0) {
        const QModelIndex target = indexAt(event->position().toPoint());
        // Movement inside the current cell is not announced again.
        if (target.isValid() && target != currentIndex()) {
            AnnounceMove(target);
            SelectFor(target, event->modifiers() & Qt::ShiftModifier);
        }
    }
    QTableWidget::mouseMoveEvent(event);
}

void SymbolGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void SymbolGrid::wheelEvent(QWheelEvent* event) {
    event->accept();
    // Small steps add up: 90 and then 60 make 150, which moves one row up and keeps 30 for the
    // next event.
    wheelRemainder_ += event->angleDelta().y();
    while (wheelRemainder_ >= WheelStep || wheelRemainder_ <= -WheelStep) {
        const int step = wheelRemainder_ > 0 ? -1 : 1;
        wheelRemainder_ += step * WheelStep;
        const int row = currentRow() + step;
        // Past the first or last row the step is used up without a move.
        if (row >= 0 && row < rowCount()) {
            const QModelIndex target = model()->index(row, currentColumn());
            AnnounceMove(target);
            setCurrentIndex(target);
            // setCurrentIndex has already selected the target; this call also brings anchor_
            // along.
            SelectFor(target, {});
        }
    }
}

// The table asks here where a navigation key leads before it moves, which makes this the place to
// announce it. At the grid's edge the target is the current cell, and nothing is sent.
QModelIndex SymbolGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex target = QTableWidget::moveCursor(cursorAction, modifiers);
    if (target.isValid() && target != currentIndex()) {
        AnnounceMove(target);
    }
    return target;
}

// The user's moves select through SelectFor; a cell made current by the program is selected
// alone.
QItemSelectionModel::SelectionFlags SymbolGrid::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const {
    // NoUpdate during an event protects the run or toggle that mousePressEvent has set before
    // calling the base class.
    return index.isValid() && event == nullptr ? QItemSelectionModel::ClearAndSelect
                                               : QItemSelectionModel::NoUpdate;
}

// The base version would make a matching cell current without announcing it.
void SymbolGrid::keyboardSearch(const QString& /*search*/) {}

void SymbolGrid::AnnounceMove(const QModelIndex& target) {
    emit SelectCell(target.column(), target.row());
}

} // namespace zarnik::ui
