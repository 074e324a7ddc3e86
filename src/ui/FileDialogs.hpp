#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace zarnik::ui {

// How the window asks the user for a font file's name: the real dialogs in the program, scripted
// answers in tests. Each returns the one full name the user confirmed, or nothing on Cancel.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // Each dialog starts from suggested, in its folder with its name selected, so that typing
    // replaces it; from the name last confirmed in it when suggested is empty.

    // Only the name of an existing file can be confirmed.
    virtual std::optional<QString> AskOpenFileName(QWidget& parent, const QString& suggested) = 0;
    // The folder must exist; an existing file is replaced only after the user agreed.
    virtual std::optional<QString> AskSaveFileName(QWidget& parent, const QString& suggested) = 0;

    // Fonts of other formats. types are file type filters, such as "BDF (*.bdf)".

    // An existing file of any of the types (or of any other name: a font is known by its
    // contents).
    virtual std::optional<QString> AskImportFileName(QWidget& parent, const QString& suggested,
                                                     const QStringList& types) = 0;
    // The file to write and the type it was confirmed under, types[type] offered first.
    struct TypedFileName {
        QString name;
        int type = 0;
    };
    virtual std::optional<TypedFileName> AskExportFileName(QWidget& parent,
                                                           const QString& suggested,
                                                           const QStringList& types, int type) = 0;
};

} // namespace zarnik::ui
