#include "QtFileDialogs.hpp"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace zarnik::ui {

namespace {

const QString FontFileFilter = QStringLiteral("Zarnik Font File (*.fnt)");
const QString FontFileSuffix = QStringLiteral("fnt");

// Qt's own save dialog accepts a name in a folder that does not exist; this one refuses it in the
// words Qt's dialog uses for a missing folder.
class SaveFontDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList names = selectedFiles();
        if (!names.isEmpty()) {
            const QString folder = QFileInfo(names.first()).absolutePath();
            if (!QFileInfo(folder).isDir()) {
                QMessageBox::warning(this, windowTitle(),
                                     QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                                     "correct directory name was given.")
                                         .arg(QDir::toNativeSeparators(folder)));
                return;
            }
        }
        QFileDialog::accept();
    }
};

void SetUpFontDialog(QFileDialog& dialog, const QString& title) {
    dialog.setWindowTitle(title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(FontFileFilter);
    dialog.setDefaultSuffix(FontFileSuffix);
    dialog.setSizeGripEnabled(true);
}

std::optional<QString> AskName(QFileDialog& dialog, const QString& suggested) {
    if (!suggested.isEmpty()) {
        dialog.selectFile(suggested);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first();
}

} // namespace

std::optional<QString> QtFileDialogs::AskOpenFileName(QWidget& parent, const QString& suggested) {
    if (openDialog_ == nullptr) {
        openDialog_ = new QFileDialog(&parent);
        SetUpFontDialog(*openDialog_, QStringLiteral("Load Zarnik Font *.fnt"));
        openDialog_->setAcceptMode(QFileDialog::AcceptOpen);
        openDialog_->setFileMode(QFileDialog::ExistingFile);
    }
    return AskName(*openDialog_, suggested);
}

std::optional<QString> QtFileDialogs::AskSaveFileName(QWidget& parent, const QString& suggested) {
    if (saveDialog_ == nullptr) {
        saveDialog_ = new SaveFontDialog(&parent);
        SetUpFontDialog(*saveDialog_, QStringLiteral("Save Zarnik Font as *.fnt"));
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveDialog_->setFileMode(QFileDialog::AnyFile);
    }
    return AskName(*saveDialog_, suggested);
}

} // namespace zarnik::ui
