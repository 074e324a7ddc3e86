// The Edit menu of TForm1 (undo and redo, the glyph editor, the font's properties) and how the
// window follows every change of the document.

#include "DocumentEditor.hpp"
#include "EditorApplication.hpp"
#include "FontPropertiesDialog.hpp"
#include "GlyphEditor.hpp"
#include "NewFontDialog.hpp"
#include "PanelStatusBar.hpp"
#include "SampleTextWindow.hpp"
#include "TForm1.hpp"

namespace zarnik::ui {

namespace {

const std::string HeightTooLarge =
    "Такая высота шрифта не помещается в файл: данные символа превысили бы 2 ГБ.";

QString StepText(const QString& command, const QString& step) {
    return step.isEmpty() ? command : command + QStringLiteral(": ") + step;
}

} // namespace

void TForm1::Undo1Click() {
    documentEditor_->Undo();
}

void TForm1::Redo1Click() {
    documentEditor_->Redo();
}

void TForm1::EditGlyph1Click() {
    if (!shownGlyph_) {
        return;
    }
    GlyphEditor1->ShowGlyph(shownGlyph_);
    GlyphEditor1->Open();
}

void TForm1::StringGrid1CellEntered(int ACol, int ARow) {
    if (GlyphIndexOfCell(ACol, ARow)) {
        EditGlyph1Click();
    }
}

void TForm1::FontProperties1Click() {
    if (document_.GlyphCount() <= 0) {
        return;
    }
    FontPropertiesDialog1->SetHeader(document_.Header());
    FontPropertiesDialog1->open();
}

void TForm1::ApplyFontProperties() {
    if (document_.GlyphCount() <= 0) {
        return;
    }
    const FontHeader header = FontPropertiesDialog1->Header();
    const bool done =
        documentEditor_->EditFont(QStringLiteral("свойства шрифта"), [header](FontDocument& d) {
            return d.SetFontHeight(header.Height) &&
                   d.SetHeaderFields(header.Width, header.A, header.B, header.C);
        });
    if (!done) {
        messages_.ShowMessage(HeightTooLarge, ApplicationTitle().toStdString());
    }
}

void TForm1::SampleText1Click() {
    SampleTextWindow1->show();
    SampleTextWindow1->raise();
    SampleTextWindow1->activateWindow();
}

void TForm1::Fill1Click() {
    if (document_.GlyphCount() <= 0) {
        return;
    }
    FillDialog1->SetFillMode(document_.Header().Height, document_.GlyphCount());
    FillDialog1->open();
}

// The drawn glyphs replace the font's from the chosen number on, each keeping the spacing of the
// glyph it replaces, as the copy command does.
void TForm1::FillFromFont() {
    if (document_.GlyphCount() <= 0) {
        return;
    }
    std::optional<NewFont> drawn = DrawFont(*FillDialog1);
    if (!drawn) {
        return;
    }
    const int first = FillDialog1->FirstGlyph() - 1;
    documentEditor_->EditFont(
        QStringLiteral("заполнение из шрифта"),
        [glyphs = std::move(drawn->glyphs), first](FontDocument& document) {
            for (std::size_t i = 0; i < glyphs.size(); ++i) {
                const int index = first + static_cast<int>(i);
                if (!document.HoldsGlyph(index)) {
                    return false;
                }
                GlyphRecord glyph = glyphs[i];
                glyph.SpaceLeft = document.Glyph(index).SpaceLeft;
                glyph.SpaceRight = document.Glyph(index).SpaceRight;
                if (!document.ReplaceGlyph(index, std::move(glyph), document.Header().Height)) {
                    return false;
                }
            }
            return true;
        });
}

void TForm1::DocumentGlyphChanged(int index) {
    if (shownGlyph_ == index) {
        DrawSym(selectedCol_, selectedRow_);
    }
}

void TForm1::DocumentFontChanged() {
    if (shownGlyph_) {
        DrawSym(selectedCol_, selectedRow_);
    }
}

void TForm1::UndoStackCleanChanged(bool clean) {
    StatusBar->SetPanelText(0, clean ? QString() : QStringLiteral("Изменено"));
    // Undone or redone back to what the file holds, nothing is left to recover. An emptied stack
    // is a document opened or released, not a saved one.
    if (clean && undoStack_.count() > 0) {
        DocumentSaved();
    } else if (!clean) {
        DocumentChanged();
    }
}

void TForm1::UndoStackIndexChanged() {
    UpdateEditActions();
    if (!undoStack_.isClean()) {
        DocumentChanged();
    }
}

void TForm1::UpdateEditActions() {
    Undo1->setEnabled(undoStack_.canUndo());
    Undo1->setText(StepText(QStringLiteral("Отменить"), undoStack_.undoText()));
    Redo1->setEnabled(undoStack_.canRedo());
    Redo1->setText(StepText(QStringLiteral("Повторить"), undoStack_.redoText()));
    EditGlyph1->setEnabled(shownGlyph_.has_value());
    FontProperties1->setEnabled(document_.GlyphCount() > 0);
    Fill1->setEnabled(document_.GlyphCount() > 0);
}

std::optional<int> TForm1::GlyphIndexOfCell(int column, int row) const {
    if (column < 0 || column >= GridColumns || row < 0 || row >= GridRows) {
        return std::nullopt;
    }
    const int index = column + row * GridColumns;
    return document_.HoldsGlyph(index) ? std::optional<int>(index) : std::nullopt;
}

} // namespace zarnik::ui
