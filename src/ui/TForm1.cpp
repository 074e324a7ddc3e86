/*
 * Starts and closes the main window, and shows the document's glyphs in the numbered grid, the
 * fields and the preview. A move in the grid reaches DrawSym, which looks the cell up in the
 * document, fills the fields and passes the glyph to ShowGlyph for the preview and the glyph
 * editor. shownGlyph_ holds what the preview shows and is empty after ClearPreview.
 */
#include "TForm1.hpp"

#include "FontDescription.hpp"
#include "FontModel.hpp"
#include "GlyphEditor.hpp"
#include "GlyphPicture.hpp"
#include "LabeledEdit.hpp"
#include "MemoStructureLog.hpp"
#include "PreviewImage.hpp"
#include "RecentFiles.hpp"
#include "RecoveryScheduler.hpp"
#include "SampleTextWindow.hpp"
#include "SymbolGrid.hpp"

#include <QCloseEvent>

#include <algorithm>

namespace zarnik::ui {

TForm1::TForm1(FileDialogs& dialogs, FontChooser& fonts, MessageSink& messages)
    : dialogs_(dialogs), fonts_(fonts), messages_(messages), model_(new FontModel(this)) {
    SetUpRecovery();
    CreateControls();
    CreateMenu();
    PlaceControls();
    SetFocusOrder();
    WireEvents();
    // Comes last because it writes to LabeledEdit2, which is null until the controls are created.
    FormCreate();
}

// model_ is a child object, deleted by the base class after this class's own members, the
// unique_ptr ones among them, are gone.
TForm1::~TForm1() {
    // The model goes after the members that its signals reach.
    disconnect(model_, nullptr, this, nullptr);
}

const FontDocument& TForm1::Document() const {
    return model_->Document();
}

const QUndoStack& TForm1::UndoStack() const {
    return model_->UndoStack();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Has to run before FormClose, which calls Release on the model.
    KeepUnsavedChanges();
    GlyphEditor1->close();
    SampleTextWindow1->close();
    FormClose();
    event->accept();
}

void TForm1::FormCreate() {
    ShowFontDescription();
}

void TForm1::FormClose() {
    if (model_->Document().GlyphCount() > 0) {
        model_->Release();
    }
}

void TForm1::ShowFontDescription() {
    LabeledEdit2->setText(FontDescription(fontDialogFont_, logicalDpiY()));
}

void TForm1::StringGrid1SelectCell(int ACol, int ARow) {
    DrawSym(ACol, ARow);
}

void TForm1::DrawSym(int column, int row) {
    // The document, not the cell's text, tells whether a glyph stands there.
    const std::optional<int> index = GlyphIndexOfCell(column, row);
    // A blank cell leaves the fields, the remembered cell and the preview as they were.
    if (!index) {
        return;
    }
    selectedCol_ = column;
    selectedRow_ = row;
    const FontDocument& document = model_->Document();
    const GlyphRecord& glyph = document.Glyph(*index);
    // Glyphs are indexed from 0 but numbered from 1, as in the grid.
    LabeledNumber->setText(QString::number(*index + 1));
    LabeledFileHeight->setText(QString::number(document.Header().Height));
    LabeledFileWidth->setText(QString::number(glyph.WidthPixels));
    LabeledFileSpaceLeft->setText(QString::number(glyph.SpaceLeft));
    LabeledFileSpaceRight->setText(QString::number(glyph.SpaceRight));
    ShowGlyph(*index);
}

void TForm1::ClearSymbolGrid() {
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        for (int column = 0; column < StringGrid1->columnCount(); ++column) {
            // The text goes first, since SetCellPicture ignores a cell that has no item.
            StringGrid1->SetCell(column, row, QString());
            StringGrid1->SetCellPicture(column, row, QImage());
        }
    }
}

// Writes numbers up to the glyph count and leaves later cells' texts alone, so after a larger font
// ClearSymbolGrid must come first. If GridColumns were 16, number 18 would stand in column 1 of
// row 1, as 17 is 16 + 1.
void TForm1::NumberSymbolGrid() {
    StringGrid1->SetShape(GridColumns, GridRows);
    for (int number = 1; number <= model_->Document().GlyphCount(); ++number) {
        StringGrid1->SetCell((number - 1) % GridColumns, (number - 1) / GridColumns,
                             QString::number(number));
    }
    // Runs after SetShape, which may change the cell size and with it the room for pictures, and
    // after SetCell has made the items.
    ShowGlyphPictures(0, GlyphTableSlots - 1);
}

void TForm1::ShowGlyphPictures(int first, int last) {
    const FontDocument& document = model_->Document();
    const QSize room = StringGrid1->PictureRoom();
    // The range is cut to the table's slots, so callers may pass ends outside it; a slot without a
    // glyph gets a null picture, which removes an old one.
    for (int index = std::max(first, 0); index <= std::min(last, GlyphTableSlots - 1); ++index) {
        StringGrid1->SetCellPicture(
            index % GridColumns, index / GridColumns,
            document.HoldsGlyph(index)
                ? CellGlyphPicture(document.Glyph(index), document.Header().Height, room)
                : QImage());
    }
}

void TForm1::ClearPreview() {
    Image1->SetPictureSize(1, 1);
    shownGlyph_.reset();
    GlyphEditor1->ShowGlyph(shownGlyph_);
    UpdateEditActions();
}

void TForm1::ShowGlyph(int index) {
    const FontDocument& document = model_->Document();
    Image1->SetPictureSize(document.Glyph(index).WidthPixels, document.Header().Height);
    // Painted even when the index is unchanged, because the glyph's own pixels or size may have
    // changed; the editor and the actions are told just when another glyph is shown.
    PaintGlyph(index);
    if (shownGlyph_ != index) {
        shownGlyph_ = index;
        GlyphEditor1->ShowGlyph(shownGlyph_);
        UpdateEditActions();
    }
}

void TForm1::PaintGlyph(int index) {
    const FontDocument& document = model_->Document();
    Image1->PaintGlyph(document.Glyph(index), document.Header().Height);
}

} // namespace zarnik::ui
