#include "TForm1.hpp"

#include "FontDescription.hpp"
#include "LabeledEdit.hpp"
#include "MemoStructureLog.hpp"
#include "PreviewImage.hpp"
#include "RecentFiles.hpp"
#include "RecoveryScheduler.hpp"
#include "SymbolGrid.hpp"

#include <QCloseEvent>

namespace zarnik::ui {

namespace {

// The browser's shape once a font has been opened: one cell more than a font can have glyphs.
constexpr int GridColumns = 16;
constexpr int GridRows = 14;

} // namespace

TForm1::TForm1(FileDialogs& dialogs, FontChooser& fonts, MessageSink& messages)
    : dialogs_(dialogs), fonts_(fonts), messages_(messages) {
    CreateControls();
    CreateMenu();
    PlaceControls();
    SetFocusOrder();
    WireEvents();
    SetUpRecovery();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::closeEvent(QCloseEvent* event) {
    KeepUnsavedChanges();
    FormClose();
    event->accept();
}

void TForm1::FormCreate() {
    ShowFontDescription();
}

void TForm1::FormClose() {
    if (document_.GlyphCount() > 0) {
        document_.FreeFont();
    }
}

void TForm1::ShowFontDescription() {
    LabeledEdit2->setText(FontDescription(fontDialogFont_, logicalDpiY()));
}

void TForm1::StringGrid1SelectCell(int ACol, int ARow) {
    DrawSym(ACol, ARow);
}

void TForm1::DrawSym(int column, int row) {
    const QString number = StringGrid1->Cells(column, row);
    if (number.isEmpty()) {
        return;
    }
    selectedCol_ = column;
    selectedRow_ = row;
    // A cell is numbered exactly when a glyph stands at its index.
    const int index = column + row * StringGrid1->columnCount();
    const GlyphRecord& glyph = document_.Glyph(index);
    LabeledNumber->setText(number);
    LabeledFileHeight->setText(QString::number(document_.Header().Height));
    LabeledFileWidth->setText(QString::number(glyph.WidthPixels));
    LabeledFileSpaceLeft->setText(QString::number(glyph.SpaceLeft));
    LabeledFileSpaceRight->setText(QString::number(glyph.SpaceRight));
    ShowGlyph(index);
}

void TForm1::ClearSymbolGrid() {
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        for (int column = 0; column < StringGrid1->columnCount(); ++column) {
            StringGrid1->SetCell(column, row, QString());
        }
    }
}

void TForm1::NumberSymbolGrid() {
    StringGrid1->SetShape(GridColumns, GridRows);
    for (int number = 1; number <= document_.GlyphCount(); ++number) {
        StringGrid1->SetCell((number - 1) % GridColumns, (number - 1) / GridColumns,
                             QString::number(number));
    }
}

void TForm1::ClearPreview() {
    Image1->SetPictureSize(1, 1);
}

void TForm1::ShowGlyph(int index) {
    Image1->SetPictureSize(document_.Glyph(index).WidthPixels, document_.Header().Height);
    PaintGlyph(index);
}

void TForm1::PaintGlyph(int index) {
    Image1->PaintGlyph(document_.Glyph(index), document_.Header().Height);
}

} // namespace zarnik::ui
