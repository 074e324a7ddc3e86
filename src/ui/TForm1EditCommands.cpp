// The Edit menu of TForm1 (undo and redo, the glyph editor, the font's properties) and how the
// window follows every change of the document.

#include "EditorApplication.hpp"
#include "FontModel.hpp"
#include "FontPropertiesDialog.hpp"
#include "GlyphEditor.hpp"
#include "NewFontDialog.hpp"
#include "PanelStatusBar.hpp"
#include "SampleTextWindow.hpp"
#include "SymbolGrid.hpp"
#include "TForm1.hpp"

namespace zarnik::ui {

namespace {

// The Edit commands pass a change to the model, or open a dialog whose acceptance passes it on.
// The grid, the preview and the menu then follow in the Document and UndoStack handlers, which
// WireEvents connects to the model's signals. shownGlyph_, selectedCol_ and selectedRow_ tie the
// two sides together: they say which glyph the preview holds, whether a change touches it and
// whether the glyph editor may open. UpdateEditActions derives the state of the menu from the undo
// stack, shownGlyph_ and the glyph count.
QString StepText(const QString& command, const QString& step) {
    return step.isEmpty() ? command : command + QStringLiteral(": ") + step;
}

} // namespace

void TForm1::Undo1Click() {
    model_->Undo();
}

void TForm1::Redo1Click() {
    model_->Redo();
}

// A double click on the preview and an entered grid cell arrive here too, so the disabled menu
// item alone would not keep out a call without a shown glyph.
void TForm1::EditGlyph1Click() {
    if (!shownGlyph_) {
        return;
    }
    GlyphEditor1->ShowGlyph(shownGlyph_);
    GlyphEditor1->Open();
}

void TForm1::StringGrid1CellEntered(int ACol, int ARow) {
    // The cell merely gates the call: the glyph that opens is shownGlyph_, not one worked out from
    // ACol and ARow.
    if (GlyphIndexOfCell(ACol, ARow)) {
        EditGlyph1Click();
    }
}

void TForm1::FontProperties1Click() {
    if (model_->Document().GlyphCount() <= 0) {
        return;
    }
    FontPropertiesDialog1->SetHeader(model_->Document().Header(), model_->LargestHeight());
    FontPropertiesDialog1->open();
}

void TForm1::ApplyFontProperties() {
    // Checked again because open() returns at once and this runs later, when the dialog is
    // accepted.
    if (model_->Document().GlyphCount() <= 0) {
        return;
    }
    model_->SetHeader(FontPropertiesDialog1->Header(), FontPropertiesDialog1->Edge());
}

void TForm1::SampleText1Click() {
    SampleTextWindow1->show();
    SampleTextWindow1->raise();
    SampleTextWindow1->activateWindow();
}

void TForm1::Fill1Click() {
    const FontDocument& document = model_->Document();
    if (document.GlyphCount() <= 0) {
        return;
    }
    FillDialog1->SetFillMode(document.Header().Height, document.GlyphCount());
    FillDialog1->open();
}

// The drawn glyphs replace the font's from the chosen number on, each keeping the spacing of the
// glyph it replaces, as the copy command does.
void TForm1::FillFromFont() {
    if (model_->Document().GlyphCount() <= 0) {
        return;
    }
    std::optional<NewFont> drawn = DrawFont(*FillDialog1);
    if (!drawn) {
        return;
    }
    const FontDocument& document = model_->Document();
    // The dialog counts glyphs from 1 and the document from 0: first number 33 with three drawn
    // glyphs replaces indices 32, 33 and 34.
    const int first = FillDialog1->FirstGlyph() - 1;
    std::vector<int> indices;
    for (std::size_t i = 0; i < drawn->glyphs.size(); ++i) {
        const int index = first + static_cast<int>(i);
        // One index outside the font gives up the whole fill; the model is still untouched, as it
        // gets the glyphs after the loop.
        if (!document.HoldsGlyph(index)) {
            return;
        }
        indices.push_back(index);
        drawn->glyphs[i].SpaceLeft = document.Glyph(index).SpaceLeft;
        drawn->glyphs[i].SpaceRight = document.Glyph(index).SpaceRight;
    }
    model_->ReplaceGlyphs(std::move(indices), std::move(drawn->glyphs),
                          QStringLiteral("заполнение из шрифта"));
}

void TForm1::DocumentGlyphChanged(int first, int last) {
    ShowGlyphPictures(first, last);
    // Both ends of the range belong to it: a change of 10 to 20 redraws a preview showing 20.
    if (shownGlyph_ && *shownGlyph_ >= first && *shownGlyph_ <= last) {
        DrawSym(selectedCol_, selectedRow_);
    }
}

void TForm1::DocumentReplaced() {
    if (!model_->Document().HasHeader()) {
        // Released: the grid, the fields and the preview stay as they were.
        shownGlyph_.reset();
        // Must follow the reset, since EditGlyph1 is enabled from shownGlyph_.
        UpdateEditActions();
        return;
    }
    ClearSymbolGrid();
    NumberSymbolGrid();
    ClearPreview();
    DrawSym(StringGrid1->currentColumn(), StringGrid1->currentRow());
}

void TForm1::DocumentGlyphCountChanged() {
    ClearSymbolGrid();
    NumberSymbolGrid();
    if (shownGlyph_ && !model_->Document().HoldsGlyph(*shownGlyph_)) {
        ClearPreview();
    }
    StringGrid1SelectionChanged();
    UpdateEditActions();
}

void TForm1::ShowRefusal(const QString& message) {
    messages_.ShowMessage(message.toStdString(), ApplicationTitle().toStdString());
}

void TForm1::DocumentFontChanged() {
    ShowGlyphPictures(0, GlyphTableSlots - 1);
    if (shownGlyph_) {
        DrawSym(selectedCol_, selectedRow_);
    }
}

void TForm1::UndoStackCleanChanged(bool clean) {
    StatusBar->SetPanelText(0, clean ? QString() : QStringLiteral("Изменено"));
    // Undone or redone back to what the file holds, nothing is left to recover. An emptied stack
    // is a document opened or released, not a saved one.
    if (clean && model_->UndoStack().count() > 0) {
        DocumentSaved();
    } else if (!clean) {
        DocumentChanged();
    }
}

void TForm1::UndoStackIndexChanged() {
    UpdateEditActions();
    // Further steps in a font already modified need not change its modified state, so the recovery
    // scheduler is told of them from here.
    if (model_->IsModified()) {
        DocumentChanged();
    }
}

void TForm1::UpdateEditActions() {
    const QUndoStack& stack = model_->UndoStack();
    Undo1->setEnabled(stack.canUndo());
    // A step named "вставка" reads "Отменить: вставка"; without a step the bare command remains.
    Undo1->setText(StepText(QStringLiteral("Отменить"), stack.undoText()));
    Redo1->setEnabled(stack.canRedo());
    Redo1->setText(StepText(QStringLiteral("Повторить"), stack.redoText()));
    EditGlyph1->setEnabled(shownGlyph_.has_value());
    const bool loaded = model_->Document().GlyphCount() > 0;
    FontProperties1->setEnabled(loaded);
    Fill1->setEnabled(loaded);
    for (QAction* command : {Copy1, Cut1, Paste1, InsertBlank1, AddGlyph1, Delete1, MoveLeft1,
                             MoveRight1, TrimRows1}) {
        command->setEnabled(loaded);
    }
}

std::optional<int> TForm1::GlyphIndexOfCell(int column, int row) const {
    // Without this check a column equal to GridColumns in row 0 would pass for column 0 of row 1.
    if (column < 0 || column >= GridColumns || row < 0 || row >= GridRows) {
        return std::nullopt;
    }
    const int index = column + row * GridColumns;
    return model_->Document().HoldsGlyph(index) ? std::optional<int>(index) : std::nullopt;
}

} // namespace zarnik::ui
