// The File menu's commands of TForm1, the font named on the command line or dropped on the
// window, and the recent files.

#include "EditorApplication.hpp"
#include "FileMessages.hpp"
#include "FontMapSettings.hpp"
#include "FontModel.hpp"
#include "GlyphCharacters.hpp"
#include "LocalPath.hpp"
#include "MemoStructureLog.hpp"
#include "NewFontDialog.hpp"
#include "PanelStatusBar.hpp"
#include "PathLabel.hpp"
#include "Questions.hpp"
#include "RecentFiles.hpp"
#include "RecoveryScheduler.hpp"
#include "SymbolGrid.hpp"
#include "TForm1.hpp"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QRegularExpression>

#include <filesystem>

namespace zarnik::ui {

namespace {

// Whether the two names are of one file, or would be.
bool SameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) {
        return false;
    }
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists()) {
        return first.canonicalFilePath() == second.canonicalFilePath();
    }
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

// The one local font file that a drag carries, or nothing.
std::optional<QString> DroppedFont(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) {
        return std::nullopt;
    }
    const QString fileName = urls.first().toLocalFile();
    if (QFileInfo(fileName).suffix().compare(QLatin1String("fnt"), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    return fileName;
}

} // namespace

void TForm1::AddFileMenuCommands() {
    Save1 = new QAction(QStringLiteral("&Сохранить"), File1);
    Save1->setObjectName(QStringLiteral("Save1"));
    File1->insertAction(SaveAs1, Save1);
    RecentFiles1 = new QMenu(QStringLiteral("Последние файлы"), File1);
    RecentFiles1->setObjectName(QStringLiteral("RecentFiles1"));
    File1->insertMenu(File1->actions().at(File1->actions().indexOf(SaveAs1) + 1), RecentFiles1);
    Open1->setShortcut(QKeySequence::Open);
    Save1->setShortcut(QKeySequence::Save);
    SaveAs1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(Save1, &QAction::triggered, this, &TForm1::Save1Click);
    AddFormatCommands();
    recentFiles_ = std::make_unique<RecentFiles>();
    ShowRecentFiles();
    setAcceptDrops(true);
}

void TForm1::ShowRecentFiles() {
    RecentFiles1->clear();
    const QStringList files = recentFiles_->Files();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString fileName = files[i];
        QAction* item = RecentFiles1->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(fileName));
        connect(item, &QAction::triggered, this, [this, fileName] { OpenFontFile(fileName); });
    }
    RecentFiles1->setEnabled(!files.isEmpty());
}

QString TForm1::SuggestedFileName() const {
    if (!model_->FileName().isEmpty()) {
        return model_->FileName();
    }
    const QString lastFile = recentFiles_->Files().value(0);
    const FontDocument& document = model_->Document();
    if (document.GlyphCount() < 1) {
        return lastFile;
    }
    // A font without a name gets one of its own, in the folder last used, so that confirming it
    // replaces no other font.
    const QDir folder(lastFile.isEmpty() ? QDir::homePath() : QFileInfo(lastFile).absolutePath());
    const QString stem = QStringLiteral("%1-%2").arg(
        NewFontDialog1->Family().remove(QRegularExpression(QStringLiteral("[\\s/]"))),
        QString::number(document.Header().Height));
    QString name = folder.filePath(stem + QStringLiteral(".fnt"));
    for (int copy = 2; QFileInfo::exists(name); ++copy) {
        name = folder.filePath(QStringLiteral("%1-%2.fnt").arg(stem).arg(copy));
    }
    return name;
}

void TForm1::New1Click() {
    NewFontDialog1->open();
}

void TForm1::CreateNewFont() {
    std::optional<NewFont> drawn = DrawFont(*NewFontDialog1);
    FontDocument created;
    if (!drawn || !created.NewFont(drawn->header, std::move(drawn->glyphs))) {
        return;
    }
    // A new font is shown from its first glyph on.
    StringGrid1->setCurrentCell(0, 0);
    const std::optional<charmap::CharacterMap>& map = NewFontDialog1->Map();
    ReplaceDocument(std::move(created), QString(), {}, map ? *map : charmap::DefaultMap());
    // The new font is in no file yet: it differs from every saved state.
    model_->MarkUnsaved();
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
    const std::optional<QString> fileName = dialogs_.AskOpenFileName(*this, SuggestedFileName());
    if (!fileName || !QFileInfo(*fileName).isFile()) {
        return;
    }
    OpenFontFile(*fileName);
}

void TForm1::OpenFontFile(const QString& fileName) {
    if (LoadDocument(fileName, fileName)) {
        recentFiles_->Add(fileName);
        ShowRecentFiles();
    }
}

bool TForm1::LoadDocument(const QString& fileName, const QString& documentName, NamedLinks links) {
    // The file is read beside the loaded font, so that one that cannot be read leaves the font,
    // the grid, the log and every display as they were.
    FontDocument opened;
    MemoryStructureLog openedLog;
    const FileOutcome loaded = opened.LoadFont(LocalPath(fileName), openedLog, links);
    if (!ShowReadingOutcome(messages_, fileName.toStdString(), LocalPath(fileName), loaded)) {
        return false;
    }
    ReplaceDocument(std::move(opened), documentName, openedLog.Lines(),
                    RememberedMap(documentName));
    return true;
}

charmap::CharacterMap TForm1::RememberedMap(const QString& fileName) const {
    std::optional<std::string> remembered;
    if (!fileName.isEmpty()) {
        remembered = FontMapSettings().Map(fileName);
    }
    return remembered ? KeptMap(*remembered) : charmap::DefaultMap();
}

void TForm1::ReplaceDocument(FontDocument document, const QString& documentName,
                             const std::vector<std::string>& logLines, charmap::CharacterMap map) {
    // The going font's changes are kept in its copy, or saved when no copy can be written.
    KeepUnsavedChanges();
    // The log of a font that yielded no glyph is kept, as its grid was never numbered.
    if (model_->Document().GlyphCount() > 0) {
        structureLog_->Clear();
    }
    for (const std::string& line : logLines) {
        structureLog_->AppendLine(line);
    }
    model_->Replace(std::move(document), documentName, std::move(map));
}

void TForm1::Save1Click() {
    if (model_->FileName().isEmpty()) {
        SaveAs1Click();
        return;
    }
    if (model_->Document().GlyphCount() < 1) {
        return;
    }
    SaveDocument(model_->FileName());
}

void TForm1::SaveAs1Click() {
    if (model_->Document().GlyphCount() < 1) {
        return;
    }
    const std::optional<QString> fileName = dialogs_.AskSaveFileName(*this, SuggestedFileName());
    if (!fileName) {
        return;
    }
    SaveDocument(*fileName);
}

void TForm1::SaveDocument(const QString& fileName) {
    // A file that was not written leaves the name and the modification mark as they were.
    const FileOutcome saved = model_->Document().SaveFont(LocalPath(fileName), *structureLog_);
    ShowSaveOutcome(messages_, fileName.toStdString(), saved);
    if (!saved.Done()) {
        return;
    }
    model_->SetFileName(fileName);
    FontMapSettings().Store(fileName, model_->CharacterMap().text);
    recentFiles_->Add(fileName);
    ShowRecentFiles();
    // The clean state of the undo stack is the saved one; the recovery copy goes with it.
    model_->MarkSaved();
    DocumentSaved();
}

void TForm1::Exit1Click() {
    close();
}

void TForm1::ShowFileName(const QString& fileName) {
    // A font made in the editor and never saved has no name.
    if (fileName.isEmpty()) {
        FileNameLabel->SetPath(QStringLiteral("пусто"));
        StatusBar->SetPanelText(1, QString());
        return;
    }
    FileNameLabel->SetPath(fileName);
    StatusBar->SetPanelText(0, QString());
    StatusBar->SetPanelText(1, fileName);
}

void TForm1::SetUpRecovery() {
    recovery_ = std::make_unique<RecoveryScheduler>(
        RecoveryStore(RecoveryStore::DefaultFolder()),
        [this] {
            return RecoverySource{model_->Document(), model_->FileName(),
                                  QString::fromStdString(model_->CharacterMap().text)};
        },
        messages_);
}

void TForm1::DocumentChanged() {
    recovery_->Changed();
}

void TForm1::DocumentSaved() {
    recovery_->Saved();
}

void TForm1::KeepUnsavedChanges() {
    const std::optional<std::string> failure = recovery_->WriteBeforeEnd();
    if (!failure) {
        return;
    }
    const std::string title = ApplicationTitle().toStdString();
    if (EndingOnSignal()) {
        messages_.ShowMessage(*failure, title);
        return;
    }
    // The one case where leaving, or replacing the font, asks: the changes are in no file and in
    // no copy.
    messages_.ShowMessage(*failure + "\n\nИзменения не сохранены ни в файле шрифта, ни в копии. "
                                     "Сохраните шрифт под другим именем, иначе они будут потеряны.",
                          title);
    SaveAs1Click();
}

void TForm1::OfferRecoveryCopies(Questions& questions, const QString& onlyCopyOf) {
    const RecoveryStore& store = recovery_->Store();
    store.RemoveStaleTemporaries();
    const QString title = ApplicationTitle();
    for (const RecoveryCopy& listed : store.List()) {
        // The own copy; with a font named, the copies of other fonts wait for a start without.
        if (listed.id == recovery_->CopyId() ||
            (!onlyCopyOf.isEmpty() && !SameFile(listed.originalPath, onlyCopyOf))) {
            continue;
        }
        // Claimed before it is offered, so that no editor started meanwhile offers it too; the
        // copy of an editor that runs now cannot be claimed.
        std::optional<RecoveryClaim> claim = store.Claim(listed.id);
        const std::optional<RecoveryCopy> copy = claim ? store.Read(listed.id) : std::nullopt;
        if (!copy) {
            continue;
        }
        if (!copy->problem.isEmpty()) {
            messages_.ShowMessage(
                QStringLiteral("Копия несохранённых изменений не прочитана и оставлена: %1")
                    .arg(copy->problem)
                    .toStdString(),
                title.toStdString());
            continue;
        }
        const QString name =
            copy->originalPath.isEmpty() ? QStringLiteral("без имени") : copy->originalPath;
        const QString time =
            copy->time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        const bool restore = questions.AskYesNo(
            QStringLiteral("Найдены несохранённые изменения шрифта %1 (%2). Восстановить их?")
                .arg(name, time),
            title);
        // An answer cut short by a termination signal is no answer.
        if (EndingOnSignal()) {
            return;
        }
        if (!restore) {
            if (!store.Delete(copy->id)) {
                messages_.ShowMessage(QStringLiteral("Копия несохранённых изменений не удалена: %1")
                                          .arg(copy->fontPath)
                                          .toStdString(),
                                      title.toStdString());
            }
            claim->ReleaseAndRemove();
            continue;
        }
        // A copy that cannot be read stays where it is, for the user to look after. A font never
        // saved, or one whose note is lost, comes back without a name.
        if (!LoadDocument(copy->fontPath, copy->originalPath, NamedLinks::Refuse)) {
            messages_.ShowMessage(
                QStringLiteral("Копия несохранённых изменений не прочитана и оставлена: %1")
                    .arg(copy->fontPath)
                    .toStdString(),
                title.toStdString());
            continue;
        }
        if (!copy->map.isEmpty()) {
            model_->SetCharacterMap(KeptMap(copy->map.toStdString()));
        }
        recovery_->Adopt(copy->id, std::move(*claim));
        // The restored changes are in no file: no state of the undo stack is the saved one.
        model_->MarkUnsaved();
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFont(*event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    if (const std::optional<QString> fileName = DroppedFont(*event->mimeData())) {
        event->acceptProposedAction();
        OpenFontFile(*fileName);
    }
}

} // namespace zarnik::ui
