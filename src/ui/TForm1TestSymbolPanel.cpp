// The test symbol panel: the font choice, the test symbol with its measures, and the copy
// command that turns the rendered test symbol into the glyph of the grid's current cell.

#include "EditorApplication.hpp"
#include "FontDescription.hpp"
#include "FontModel.hpp"
#include "GlyphCopy.hpp"
#include "LabeledEdit.hpp"
#include "SymbolGrid.hpp"
#include "TForm1.hpp"
#include "TestSymbolLabel.hpp"

namespace zarnik::ui {

namespace {

const std::string LoadFontFirst = "Сначала загрузите шрифт для редактирования!";
const std::string HeightMustMatch =
    "Высота тестового символа в пикселях должна равняться высоте редактируемого шрифта, "
    "указанной на закладке <Шрифт>!";

// A text is set only when it differs, so that a change event comes only from a real change; this
// is what ends the nesting of the measure fields' shared change handler.
void SetTextIfDifferent(QLineEdit& field, const QString& text) {
    if (field.text() != text) {
        field.setText(text);
    }
}

} // namespace

void TForm1::Button1Click() {
    const std::optional<QFont> chosen =
        fonts_.ChooseFont(*this, fontDialogFont_, [this](const QFont& shown) {
            fontDialogFont_ = shown;
            FontDialog1Apply();
        });
    if (chosen) {
        fontDialogFont_ = *chosen;
        ApplyChosenFont();
    }
}

void TForm1::FontDialog1Apply() {
    ApplyChosenFont();
}

void TForm1::ApplyChosenFont() {
    ShowFontDescription();
    TestLabel->SetTestFont(TestLabelFont(fontDialogFont_, logicalDpiY()));
    MeasureTestSymbol();
}

void TForm1::LabeledEdit3Change() {
    TestLabel->SetCaption(LabeledEdit3->text());
    MeasureTestSymbol();
}

void TForm1::MeasureTestSymbol() {
    const std::string caption = TestLabel->text().toStdString();
    SetTextIfDifferent(*LabeledHeight, QString::number(TestLabel->Raster().TextHeight(caption)));
    SetTextIfDifferent(*LabeledWidth, QString::number(TestLabel->Raster().TextWidth(caption)));
}

void TForm1::Panel1DblClick() {
    // Measured now: the measure fields may have been edited or be stale.
    const int index = StringGrid1->currentColumn() + StringGrid1->currentRow() * GridColumns;
    GlyphCopy copy = PrepareGlyphCopy(model_->Document(), index, TestLabel->Raster(),
                                      TestLabel->text().toStdString());
    switch (copy.outcome) {
    case GlyphCopyOutcome::NoFontLoaded:
        messages_.ShowMessage(LoadFontFirst, ApplicationTitle().toStdString());
        return;
    case GlyphCopyOutcome::HeightDiffers:
        messages_.ShowMessage(HeightMustMatch, ApplicationTitle().toStdString());
        return;
    case GlyphCopyOutcome::SlotEmpty:
    case GlyphCopyOutcome::GlyphRefused:
        return;
    case GlyphCopyOutcome::Copied:
        CopyTestSymbol(std::move(copy));
        return;
    }
}

void TForm1::TestLabelDblClick() {
    Panel1DblClick();
}

void TForm1::CopyTestSymbol(GlyphCopy copy) {
    selectedCol_ = StringGrid1->currentColumn();
    selectedRow_ = StringGrid1->currentRow();
    const int index = selectedCol_ + selectedRow_ * GridColumns;
    std::vector<GlyphRecord> glyphs;
    glyphs.push_back(std::move(copy.glyph));
    model_->ReplaceGlyphs({index}, std::move(glyphs), QStringLiteral("копирование"));
    DrawSym(selectedCol_, selectedRow_);
}

} // namespace zarnik::ui
