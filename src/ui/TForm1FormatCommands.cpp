// The File menu's commands of TForm1 for fonts of other formats: import makes a new document of
// one, export writes the document as one and changes nothing of it.

#include "AtomicFileSave.hpp"
#include "ExportDialog.hpp"
#include "FileMessages.hpp"
#include "FontExport.hpp"
#include "FontModel.hpp"
#include "FormatMessages.hpp"
#include "ImportDialog.hpp"
#include "LocalPath.hpp"
#include "SymbolGrid.hpp"
#include "TForm1.hpp"

#include <QMenu>

namespace zarnik::ui {

// Each new action goes right after its neighbour: the index of Open1 or SaveAs1 plus one names the
// action to insert before. If the neighbour is last, value() yields a null pointer and
// insertAction appends. File1, Open1 and SaveAs1 must therefore exist before this call.
void TForm1::AddFormatCommands() {
    Import1 = new QAction(QStringLiteral("&Импорт..."), File1);
    Import1->setObjectName(QStringLiteral("Import1"));
    File1->insertAction(File1->actions().value(File1->actions().indexOf(Open1) + 1), Import1);
    Export1 = new QAction(QStringLiteral("&Экспорт..."), File1);
    Export1->setObjectName(QStringLiteral("Export1"));
    File1->insertAction(File1->actions().value(File1->actions().indexOf(SaveAs1) + 1), Export1);

    ImportDialog1 = new ImportDialog(dialogs_, formats::ImportFont, this);
    ImportDialog1->setObjectName(QStringLiteral("ImportDialog1"));
    ExportDialog1 = new ExportDialog(dialogs_, model_->Document(), this);
    ExportDialog1->setObjectName(QStringLiteral("ExportDialog1"));
    // The menu commands only open the dialogs; the work hangs on accepted, so a cancelled dialog
    // changes nothing.
    connect(Import1, &QAction::triggered, this, &TForm1::Import1Click);
    connect(ImportDialog1, &QDialog::accepted, this, &TForm1::ImportChosenFont);
    connect(Export1, &QAction::triggered, this, &TForm1::Export1Click);
    connect(ExportDialog1, &QDialog::accepted, this, &TForm1::ExportChosenFormat);
}

void TForm1::Import1Click() {
    // open() returns at once, so nothing may follow it here that needs the dialog's answer.
    ImportDialog1->open();
}

void TForm1::ImportChosenFont() {
    // Two levels can be empty: no result at all ends silently, while a result without a font
    // carries the outcome that the refusal message explains.
    const std::optional<formats::ImportResult>& result = ImportDialog1->Result();
    if (!result) {
        return;
    }
    const std::string source = ImportDialog1->Path().toStdString();
    // A file that cannot be imported leaves the loaded font and every display as they were.
    if (!result->font) {
        messages_.ShowMessage(ImportRefusalMessage(source, result->outcome), ImportCaption);
        return;
    }
    // The font is built in a local document first, so a NewFont that fails has not touched the
    // model.
    FontDocument imported;
    if (!imported.NewFont(result->font->header, result->font->glyphs)) {
        messages_.ShowMessage("Шрифт не импортирован из " + source +
                                  ": его символы не составляют шрифт. Загруженный шрифт остался "
                                  "без изменений.",
                              ImportCaption);
        return;
    }
    // Like a new font: shown from its first glyph, in no file, different from every saved state.
    StringGrid1->setCurrentCell(0, 0);
    ReplaceDocument(std::move(imported), QString(), {}, result->font->map);
    // This must follow the replacement, as the mark belongs to the imported document and not to
    // the one it displaces.
    model_->MarkUnsaved();
}

void TForm1::Export1Click() {
    if (model_->Document().GlyphCount() < 1) {
        return;
    }
    // The dialog is given the current character map and file name before each opening, because the
    // same dialog object serves every export.
    ExportDialog1->Offer(model_->CharacterMap(), model_->FileName());
    ExportDialog1->open();
}

void TForm1::ExportChosenFormat() {
    const FontDocument& document = model_->Document();
    const std::optional<ExportChoice> choice = ExportDialog1->Choice();
    // The glyph count is tested again because this slot runs later than Export1Click, from the
    // event loop.
    if (!choice || document.GlyphCount() < 1) {
        return;
    }
    const std::string target = choice->path.toStdString();
    // The whole export is made in memory before the target is written, so a refusal leaves an
    // existing file as it was.
    const formats::ExportResult result =
        formats::ExportFont(document, choice->format, choice->options);
    if (result.refusal) {
        messages_.ShowMessage(
            ExportRefusalMessage(target, document, choice->format, *result.refusal), ExportCaption);
        return;
    }
    const FileOutcome saved = SaveBytesAtomically(LocalPath(choice->path), result.bytes);
    ShowSaveOutcome(messages_, target, saved);
    if (!saved.Done()) {
        return;
    }
    // Warnings describe a file that now exists, so they come only after a completed save.
    if (const std::string warnings = ExportWarnings(result, choice->format, document.GlyphCount());
        !warnings.empty()) {
        messages_.ShowMessage(warnings, ExportWarningCaption);
    }
}

} // namespace zarnik::ui
