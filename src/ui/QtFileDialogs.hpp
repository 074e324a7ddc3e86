#pragma once

#include "FileDialogs.hpp"

#include <QFileDialog>
#include <QPointer>

namespace zarnik::ui {

// The open, save, import and export dialogs, Qt's own widgets so that they behave alike on every
// desktop. Each is made when first needed, lives as long as its parent window, and offers the name
// last confirmed in it again.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> AskOpenFileName(QWidget& parent, const QString& suggested) override;
    std::optional<QString> AskSaveFileName(QWidget& parent, const QString& suggested) override;
    std::optional<QString> AskImportFileName(QWidget& parent, const QString& suggested,
                                             const QStringList& types) override;
    std::optional<TypedFileName> AskExportFileName(QWidget& parent, const QString& suggested,
                                                   const QStringList& types, int type) override;

private:
    QPointer<QFileDialog> openDialog_;
    QPointer<QFileDialog> saveDialog_;
    QPointer<QFileDialog> importDialog_;
    QPointer<QFileDialog> exportDialog_;
};

} // namespace zarnik::ui
