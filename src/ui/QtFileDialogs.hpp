#pragma once

#include "FileDialogs.hpp"

#include <QFileDialog>
#include <QPointer>

namespace zarnik::ui {

// The open and the save dialog, Qt's own widgets so that they behave alike on every desktop.
// Each is made when first needed, lives as long as its parent window, and offers the name last
// confirmed in it again.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> AskOpenFileName(QWidget& parent, const QString& suggested) override;
    std::optional<QString> AskSaveFileName(QWidget& parent, const QString& suggested) override;

private:
    QPointer<QFileDialog> openDialog_;
    QPointer<QFileDialog> saveDialog_;
};

} // namespace zarnik::ui
