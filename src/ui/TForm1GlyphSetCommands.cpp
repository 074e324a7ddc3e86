// The glyph set in the window: the grid's selection and the Edit menu's commands that copy, cut,
// paste, insert, add, delete and move glyphs, and trim the font's blank rows.

#include "FontModel.hpp"
#include "GlyphClipboard.hpp"
#include "GlyphEditor.hpp"
#include "SymbolGrid.hpp"
#include "TForm1.hpp"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <algorithm>

namespace zarnik::ui {

void TForm1::AddGlyphSetCommands() {
    Edit1->addSeparator();
    // Builds one command, puts it in both the Edit menu and the grid, and returns it for the
    // member that keeps it. An empty shortcut, as for AddGlyph1 and TrimRows1, leaves the command
    // to the menu alone.
    const auto add = [this](const char* name, const char* text, const QKeySequence& shortcut,
                            void (TForm1::*handler)()) {
        QAction* action = Edit1->addAction(QString::fromUtf8(text));
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        // The keys belong to the grid: in a text field they keep their own meaning.
        action->setShortcutContext(Qt::WidgetShortcut);
        // A widget shortcut fires only while a widget holding the action has the focus, so without
        // this line the keys would do nothing in the grid.
        StringGrid1->addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    Copy1 = add("Copy1", "Копировать символ", QKeySequence::Copy, &TForm1::Copy1Click);
    Cut1 = add("Cut1", "Вырезать символ", QKeySequence::Cut, &TForm1::Cut1Click);
    Paste1 = add("Paste1", "Вставить символ", QKeySequence::Paste, &TForm1::Paste1Click);
    InsertBlank1 = add("InsertBlank1", "Вставить пустой символ", QKeySequence(Qt::Key_Insert),
                       &TForm1::InsertBlank1Click);
    AddGlyph1 = add("AddGlyph1", "Добавить символ", {}, &TForm1::AddGlyph1Click);
    Delete1 = add("Delete1", "Удалить символ", QKeySequence(Qt::Key_Delete), &TForm1::Delete1Click);
    MoveLeft1 = add("MoveLeft1", "Переместить влево",
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left), &TForm1::MoveLeft1Click);
    MoveRight1 = add("MoveRight1", "Переместить вправо",
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right), &TForm1::MoveRight1Click);
    Edit1->addSeparator();
    TrimRows1 = add("TrimRows1", "Обрезать пустые строки", {}, &TForm1::TrimRows1Click);
    connect(StringGrid1, &SymbolGrid::SelectionChanged, this, &TForm1::StringGrid1SelectionChanged);
}

std::optional<int> TForm1::CurrentGlyph() const {
    // The column goes first here, whereas setCurrentCell takes the row first. The result is empty
    // when the cell holds no glyph.
    return GlyphIndexOfCell(StringGrid1->currentColumn(), StringGrid1->currentRow());
}

// Selected cells without a glyph are skipped. If none is left, the current glyph stands in, so the
// list is empty only when the current cell has no glyph either.
std::vector<int> TForm1::SelectedGlyphs() const {
    std::vector<int> glyphs;
    for (const QPoint cell : StringGrid1->SelectedCells()) {
        if (const std::optional<int> index = GlyphIndexOfCell(cell.x(), cell.y())) {
            glyphs.push_back(*index);
        }
    }
    if (glyphs.empty()) {
        if (const std::optional<int> current = CurrentGlyph()) {
            glyphs.push_back(*current);
        }
    }
    return glyphs;
}

void TForm1::StringGrid1SelectionChanged() {
    GlyphEditor1->SetSelection(SelectedGlyphs());
}

void TForm1::Copy1Click() {
    const std::vector<int> glyphs = SelectedGlyphs();
    if (!glyphs.empty()) {
        // The clipboard takes ownership of the data, hence release().
        QGuiApplication::clipboard()->setMimeData(
            GlyphsMimeData(model_->Document(), glyphs).release());
    }
}

void TForm1::Cut1Click() {
    const std::vector<int> glyphs = SelectedGlyphs();
    if (!glyphs.empty()) {
        // Copying comes first, since afterwards the glyphs would already be cleared. Copy1Click
        // reads the selection again and finds the same glyphs, as nothing has changed in between.
        Copy1Click();
        model_->ClearGlyphs(glyphs, QStringLiteral("вырезание символа"));
    }
}

void TForm1::Paste1Click() {
    const std::optional<int> current = CurrentGlyph();
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    if (!current || clipboard == nullptr) {
        return;
    }
    const FontDocument& document = model_->Document();
    // The height of the loaded font is passed along, and an empty result means the clipboard
    // offers nothing to paste.
    std::optional<PastedGlyphs> pasted = GlyphsFromMimeData(*clipboard, document.Header().Height);
    if (!pasted) {
        return;
    }
    if (pasted->fromImage) {
        // A picture brings pixels only: the glyph keeps its spacing.
        GlyphRecord& glyph = pasted->glyphs.front();
        glyph.SpaceLeft = document.Glyph(*current).SpaceLeft;
        glyph.SpaceRight = document.Glyph(*current).SpaceRight;
    }
    model_->PutGlyphs(*current, std::move(pasted->glyphs), QStringLiteral("вставка символа"));
}

void TForm1::InsertBlank1Click() {
    if (const std::optional<int> current = CurrentGlyph()) {
        std::vector<GlyphRecord> blank;
        // The blank takes the width of the current glyph and is inserted at that glyph's index.
        blank.push_back(model_->BlankGlyph(model_->Document().Glyph(*current).WidthPixels));
        model_->InsertGlyphs(*current, std::move(blank), QStringLiteral("вставка пустого символа"));
    }
}

void TForm1::AddGlyph1Click() {
    const FontDocument& document = model_->Document();
    // Without this test the index of the last glyph below would be -1.
    if (document.GlyphCount() <= 0) {
        return;
    }
    std::vector<GlyphRecord> blank;
    // The last glyph lends its width, and the insertion index equals the count, which is the end:
    // with 5 glyphs, glyph 4 gives the width and the blank becomes glyph 5.
    blank.push_back(model_->BlankGlyph(document.Glyph(document.GlyphCount() - 1).WidthPixels));
    model_->InsertGlyphs(document.GlyphCount(), std::move(blank),
                         QStringLiteral("добавление символа"));
}

void TForm1::Delete1Click() {
    const std::vector<int> glyphs = SelectedGlyphs();
    if (!glyphs.empty()) {
        model_->DeleteGlyphs(glyphs);
    }
}

void TForm1::MoveLeft1Click() {
    MoveSelection(-1);
}

void TForm1::MoveRight1Click() {
    MoveSelection(1);
}

// Moves the selected run by step, -1 or 1, or just the current glyph when the selection is not one
// unbroken run containing it.
void TForm1::MoveSelection(int step) {
    const std::optional<int> current = CurrentGlyph();
    if (!current) {
        return;
    }
    // This is never empty here, because SelectedGlyphs falls back to the current glyph, so front()
    // and back() may be used.
    std::vector<int> run = SelectedGlyphs();
    // Both tests rely on ascending indices. For 3, 4, 5 the span 5 - 3 + 1 equals the size 3, so
    // it is a run; for 3, 5 the span is 3 but the size 2, so only the current glyph moves.
    const bool isRun = run.back() - run.front() + 1 == static_cast<int>(run.size()) &&
                       std::binary_search(run.begin(), run.end(), *current);
    if (!isRun) {
        run = {*current};
    }
    const int first = run.front();
    const int count = static_cast<int>(run.size());
    // The bounds are tested before the model is asked to move. With 10 glyphs, a run of 2 from
    // index 8 cannot go right, as 8 + 1 + 2 is 11.
    if (first + step < 0 || first + step + count > model_->Document().GlyphCount() ||
        !model_->MoveGlyphs(first, count, first + step)) {
        return;
    }
    // The moved glyphs stay selected and the current cell goes with them.
    const int moved = *current + step;
    // The current cell is set before the selection, because setting it can itself change what is
    // selected.
    StringGrid1->setCurrentCell(moved / GridColumns, moved % GridColumns);
    QItemSelection selection;
    // Cells are added one at a time because a run may wrap from the end of one grid row to the
    // start of the next.
    for (int index = first + step; index < first + step + count; ++index) {
        const QModelIndex cell =
            StringGrid1->model()->index(index / GridColumns, index % GridColumns);
        selection.select(cell, cell);
    }
    StringGrid1->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    DrawSym(moved % GridColumns, moved / GridColumns);
}

void TForm1::TrimRows1Click() {
    model_->TrimBlankRows();
}

} // namespace zarnik::ui
