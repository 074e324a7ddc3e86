// The File menu's commands of TForm1.

#include "DocumentEditor.hpp"
#include "FileMessages.hpp"
#include "MemoStructureLog.hpp"
#include "NewFontDialog.hpp"
#include "PanelStatusBar.hpp"
#include "PathLabel.hpp"
#include "SymbolGrid.hpp"
#include "TForm1.hpp"

#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <filesystem>

namespace zarnik::ui {

namespace {

std::filesystem::path LocalPath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

} // namespace

void TForm1::New1Click() {
    NewFontDialog1->open();
}

void TForm1::CreateNewFont() {
    std::optional<NewFont> drawn = DrawFont(*NewFontDialog1);
    FontDocument created;
    if (!drawn || !created.NewFont(drawn->header, std::move(drawn->glyphs))) {
        return;
    }
    if (document_.GlyphCount() > 0) {
        ClearSymbolGrid();
        structureLog_->Clear();
    }
    document_ = std::move(created);
    documentEditor_->ForgetHistory();
    // The new font is in no file yet: it differs from every saved state.
    undoStack_.resetClean();
    NumberSymbolGrid();
    ClearPreview();
    StringGrid1->setCurrentCell(0, 0);
    DrawSym(0, 0);
    FileNameLabel->SetPath(QStringLiteral("пусто"));
    StatusBar->SetPanelText(1, QString());
}

std::optional<NewFont> TForm1::DrawFont(const NewFontDialog& dialog) {
    QProgressDialog progress(QStringLiteral("Рисование символов..."), QStringLiteral("Отмена"), 0,
                             0, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(100);
    return dialog.MakeFont([&progress](int drawn, int total) {
        progress.setMaximum(total);
        progress.setValue(drawn);
        return !progress.wasCanceled();
    });
}

void TForm1::Open1Click() {
    const std::optional<QString> fileName = dialogs_.AskOpenFileName(*this);
    if (!fileName || !QFileInfo(*fileName).isFile()) {
        return;
    }
    // The file is read beside the loaded font, so that one that cannot be read leaves the font,
    // the grid, the log and every display as they were.
    FontDocument opened;
    MemoryStructureLog openedLog;
    const FileOutcome loaded = opened.LoadFont(LocalPath(*fileName), openedLog);
    ShowLoadOutcome(messages_, fileName->toStdString(), loaded);
    if (!loaded.Loaded()) {
        return;
    }
    if (document_.GlyphCount() > 0) {
        ClearSymbolGrid();
        structureLog_->Clear();
    }
    document_ = std::move(opened);
    documentEditor_->ForgetHistory();
    for (const std::string& line : openedLog.Lines()) {
        structureLog_->AppendLine(line);
    }
    NumberSymbolGrid();
    ClearPreview();
    DrawSym(StringGrid1->currentColumn(), StringGrid1->currentRow());
    ShowFileName(*fileName);
}

void TForm1::SaveAs1Click() {
    if (document_.GlyphCount() < 1) {
        return;
    }
    const std::optional<QString> fileName = dialogs_.AskSaveFileName(*this);
    if (!fileName) {
        return;
    }
    // A file that was not written leaves the name and the modification mark as they were.
    const FileOutcome saved = document_.SaveFont(LocalPath(*fileName), *structureLog_);
    ShowSaveOutcome(messages_, fileName->toStdString(), saved);
    if (!saved.Done()) {
        return;
    }
    undoStack_.setClean();
    ShowFileName(*fileName);
}

void TForm1::Exit1Click() {
    close();
}

void TForm1::ShowFileName(const QString& fileName) {
    FileNameLabel->SetPath(fileName);
    StatusBar->SetPanelText(0, QString());
    StatusBar->SetPanelText(1, fileName);
}

} // namespace zarnik::ui
