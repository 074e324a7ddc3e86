#pragma once

#include "FileDialogs.hpp"
#include "FontImport.hpp"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimer;

namespace zarnik::ui {

class CharacterMapField;

// The file types the import offers; a font is still known by its contents, not by its name.
QStringList ImportFileTypes();

// The dialog "Импорт шрифта": the file (chosen through the import file question), the map
// (as written in the file, or one of the field's), the cells of a plain picture and its
// inversion. Beneath, a line tells what the current choice reads: the glyphs, the height and
// the characters the file lacks, or why it cannot be imported. OK is offered while a file is
// named and the map is taken; a refused file is the caller's to tell.
class ImportDialog final : public QDialog {
    Q_OBJECT

public:
    using Reader = std::function<formats::ImportResult(const std::filesystem::path&,
                                                       const formats::ImportOptions&)>;

    ImportDialog(FileDialogs& dialogs, Reader read, QWidget* parent);

    void SetPath(const QString& path);
    QString Path() const;
    // The options of the current choice; none while the map is refused.
    std::optional<formats::ImportOptions> Options() const;
    // What the current choice reads; none while no file is named or the map is refused.
    const std::optional<formats::ImportResult>& Result();
    // The line beneath.
    QString Report();

    void accept() override;

private:
    void ChooseFile();
    void ChoiceChanged();
    void Read();

    FileDialogs& dialogs_;
    Reader read_;
    QLineEdit* fileField_;
    QCheckBox* ownMapBox_;
    CharacterMapField* mapField_;
    QCheckBox* cellBox_;
    QSpinBox* cellWidth_;
    QSpinBox* cellHeight_;
    QCheckBox* invertBox_;
    QLabel* reportLabel_;
    QDialogButtonBox* buttons_;
    // Reads the choice once the user stops changing it.
    QTimer* readTimer_;
    bool stale_ = true;
    std::optional<formats::ImportResult> result_;
};

} // namespace zarnik::ui
