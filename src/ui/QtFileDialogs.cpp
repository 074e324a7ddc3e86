#include "QtFileDialogs.hpp"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace zarnik::ui {

namespace {

const QString FontFileFilter = QStringLiteral("Zarnik Font File (*.fnt)");
const QString FontFileSuffix = QStringLiteral("fnt");

// Qt's file dialog with the name field ready for typing: on every showing the name is selected,
// so that typing replaces it. Its completion list lists folders in the background and shows
// itself once they are listed, even when the dialog has closed meanwhile; a list left on the
// screen takes the keys, and the first click, which only closes it. So the list is detached from
// the name field while the dialog is not shown.
class FontFileDialog : public QFileDialog {
public:
    FontFileDialog(QWidget* parent, const QString& title,
                   const QStringList& filters = {FontFileFilter},
                   const QString& suffix = FontFileSuffix)
        : QFileDialog(parent) {
        setWindowTitle(title);
        setOption(QFileDialog::DontUseNativeDialog);
        setNameFilters(filters);
        setDefaultSuffix(suffix);
        setSizeGripEnabled(true);
        nameField_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        completer_ = nameField_ != nullptr ? nameField_->completer() : nullptr;
    }

    void done(int result) override {
        if (completer_ != nullptr) {
            completer_->popup()->hide();
            nameField_->setCompleter(nullptr);
        }
        QFileDialog::done(result);
    }

protected:
    void showEvent(QShowEvent* event) override {
        if (completer_ != nullptr) {
            nameField_->setCompleter(completer_);
        }
        QFileDialog::showEvent(event);
        if (nameField_ != nullptr) {
            // After the dialog has put the offered name into the field.
            QTimer::singleShot(0, nameField_, [field = nameField_] {
                field->setFocus();
                field->selectAll();
            });
        }
    }

private:
    QLineEdit* nameField_ = nullptr;
    QCompleter* completer_ = nullptr;
};

// Qt's own save dialog accepts a name in a folder that does not exist; this one refuses it in the
// words Qt's dialog uses for a missing folder.
class SaveFontDialog final : public FontFileDialog {
public:
    using FontFileDialog::FontFileDialog;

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

std::optional<QString> AskName(QFileDialog& dialog, const QString& suggested) {
    if (!suggested.isEmpty()) {
        dialog.selectFile(suggested);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first();
}

// "png" of "PNG (*.png)": the name a file of that type gets when none is typed.
QString SuffixOfFilter(const QString& filter) {
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    if (star < 0) {
        return {};
    }
    const qsizetype end = filter.indexOf(QRegularExpression(QStringLiteral("[ )]")), star);
    return filter.mid(star + 2, end < 0 ? -1 : end - star - 2);
}

} // namespace

std::optional<QString> QtFileDialogs::AskImportFileName(QWidget& parent, const QString& suggested,
                                                        const QStringList& types) {
    if (importDialog_ == nullptr) {
        importDialog_ = new FontFileDialog(&parent, QStringLiteral("Импорт шрифта"), types, {});
        importDialog_->setAcceptMode(QFileDialog::AcceptOpen);
        importDialog_->setFileMode(QFileDialog::ExistingFile);
    }
    return AskName(*importDialog_, suggested);
}

std::optional<FileDialogs::TypedFileName> QtFileDialogs::AskExportFileName(QWidget& parent,
                                                                           const QString& suggested,
                                                                           const QStringList& types,
                                                                           int type) {
    if (exportDialog_ == nullptr) {
        exportDialog_ = new SaveFontDialog(&parent, QStringLiteral("Экспорт шрифта"), types, {});
        exportDialog_->setAcceptMode(QFileDialog::AcceptSave);
        exportDialog_->setFileMode(QFileDialog::AnyFile);
        QObject::connect(exportDialog_, &QFileDialog::filterSelected, exportDialog_,
                         [dialog = exportDialog_.data()](const QString& filter) {
                             dialog->setDefaultSuffix(SuffixOfFilter(filter));
                         });
    }
    const QString offered = types.value(type);
    exportDialog_->selectNameFilter(offered);
    exportDialog_->setDefaultSuffix(SuffixOfFilter(offered));
    const std::optional<QString> name = AskName(*exportDialog_, suggested);
    if (!name) {
        return std::nullopt;
    }
    return TypedFileName{
        *name,
        std::max<int>(0, static_cast<int>(types.indexOf(exportDialog_->selectedNameFilter())))};
}

std::optional<QString> QtFileDialogs::AskOpenFileName(QWidget& parent, const QString& suggested) {
    if (openDialog_ == nullptr) {
        openDialog_ = new FontFileDialog(&parent, QStringLiteral("Load Zarnik Font *.fnt"));
        openDialog_->setAcceptMode(QFileDialog::AcceptOpen);
        openDialog_->setFileMode(QFileDialog::ExistingFile);
    }
    return AskName(*openDialog_, suggested);
}

std::optional<QString> QtFileDialogs::AskSaveFileName(QWidget& parent, const QString& suggested) {
    if (saveDialog_ == nullptr) {
        saveDialog_ = new SaveFontDialog(&parent, QStringLiteral("Save Zarnik Font as *.fnt"));
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveDialog_->setFileMode(QFileDialog::AnyFile);
    }
    return AskName(*saveDialog_, suggested);
}

} // namespace zarnik::ui
