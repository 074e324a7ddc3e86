#include "SymbolGrid.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>

namespace zarnik::ui {

namespace {

// A cell's text stands 2 pixels in from its left and top edges, clipped to the cell.
class CellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = cell.text;
        cell.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view != nullptr ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);

        constexpr int TextInset = 2;
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->save();
        painter->setClipRect(option.rect);
        painter->setFont(option.font);
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(TextInset, TextInset, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter->restore();
    }
};

constexpr int WheelStep = 120;

} // namespace

SymbolGrid::SymbolGrid(int cellWidth, int cellHeight, QWidget* parent)
    : QTableWidget(1, 1, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(cellWidth);
    verticalHeader()->setDefaultSectionSize(cellHeight);
    setShowGrid(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setItemDelegate(new CellDelegate(this));
    setCurrentCell(0, 0);
}

QString SymbolGrid::Cells(int column, int row) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell != nullptr ? cell->text() : QString();
}

void SymbolGrid::SetCell(int column, int row, const QString& text) {
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr) {
        cell = new QTableWidgetItem();
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, cell);
    }
    cell->setText(text);
}

void SymbolGrid::SetShape(int columns, int rows) {
    setColumnCount(columns);
    setRowCount(rows);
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
    QTableWidget::keyPressEvent(event);
}

void SymbolGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QModelIndex target = indexAt(event->position().toPoint());
    if (target.isValid()) {
        AnnounceMove(target);
    }
    QTableWidget::mousePressEvent(event);
}

void SymbolGrid::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) != 0) {
        const QModelIndex target = indexAt(event->position().toPoint());
        if (target.isValid() && target != currentIndex()) {
            AnnounceMove(target);
        }
    }
    QTableWidget::mouseMoveEvent(event);
}

void SymbolGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void SymbolGrid::wheelEvent(QWheelEvent* event) {
    event->accept();
    wheelRemainder_ += event->angleDelta().y();
    while (wheelRemainder_ >= WheelStep || wheelRemainder_ <= -WheelStep) {
        const int step = wheelRemainder_ > 0 ? -1 : 1;
        wheelRemainder_ += step * WheelStep;
        const int row = currentRow() + step;
        if (row >= 0 && row < rowCount()) {
            const QModelIndex target = model()->index(row, currentColumn());
            AnnounceMove(target);
            setCurrentIndex(target);
        }
    }
}

QModelIndex SymbolGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex target = QTableWidget::moveCursor(cursorAction, modifiers);
    if (target.isValid() && target != currentIndex()) {
        AnnounceMove(target);
    }
    return target;
}

QItemSelectionModel::SelectionFlags SymbolGrid::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* /*event*/) const {
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void SymbolGrid::keyboardSearch(const QString& /*search*/) {}

void SymbolGrid::AnnounceMove(const QModelIndex& target) {
    emit SelectCell(target.column(), target.row());
}

} // namespace zarnik::ui
