// The File menu's commands of TForm1.

#include "DocumentEditor.hpp"
#include "MemoStructureLog.hpp"
#include "PanelStatusBar.hpp"
#include "PathLabel.hpp"
#include "SymbolGrid.hpp"
#include "TForm1.hpp"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace zarnik::ui {

namespace {

std::filesystem::path LocalPath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

} // namespace

void TForm1::Open1Click() {
    const std::optional<QString> fileName = dialogs_.AskOpenFileName(*this);
    if (!fileName || !QFileInfo(*fileName).isFile()) {
        return;
    }
    // The file is read beside the loaded font, so that one that cannot be read leaves the font,
    // the grid, the log and every display as they were.
    FontDocument opened;
    MemoryStructureLog openedLog;
    if (!opened.LoadFont(LocalPath(*fileName), openedLog, messages_)) {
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
    if (!document_.SaveFont(LocalPath(*fileName), *structureLog_, messages_)) {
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
