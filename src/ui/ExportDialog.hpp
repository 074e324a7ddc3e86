#pragma once

#include "CharacterMap.hpp"
#include "ExportOptions.hpp"
#include "FontDocument.hpp"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace zarnik::ui {

// What the dialog asks for: the format, the file to write and the options.
struct ExportChoice {
    formats::ExportFormat format;
    std::filesystem::path path;
    formats::ExportOptions options;
};

// The dialog "Экспорт": the format with its file type, the file, the map (the document's, which
// may be changed), the C name, the baseline and the threshold. It reads the document and never
// changes it. OK is offered only while the choice exports; what is wrong shows beneath.
class ExportDialog final : public QDialog {
    Q_OBJECT

public:
    // Asks for the file to write, given the format's file type ("BDF (*.bdf)") and the file
    // chosen so far; none when the user cancels.
    using FileChooser =
        std::function<std::optional<QString>(const QString& fileType, const QString& current)>;

    ExportDialog(const FontDocument& document, const charmap::CharacterMap& map,
                 FileChooser chooseFile, QWidget* parent);

    // None while the choice does not export.
    std::optional<ExportChoice> Choice() const;
    // What is wrong with the current choice, empty when nothing is.
    QString Problem() const { return problem_; }

private:
    void ChooseFile();
    void FormatChanged();
    void FileChanged();
    void MapChanged();
    void Refresh();

    const FontDocument& document_;
    FileChooser chooseFile_;
    QComboBox* formatBox_;
    QLineEdit* fileField_;
    QLineEdit* mapField_;
    QLineEdit* nameField_;
    QSpinBox* ascentBox_;
    QSpinBox* thresholdBox_;
    QLabel* problemLabel_;
    QDialogButtonBox* buttons_;
    std::optional<charmap::CharacterMap> map_;
    // The name and the baseline follow the file and the map until the user sets them.
    bool nameSet_ = false;
    bool ascentSet_ = false;
    bool settingByDialog_ = false;
    QString problem_;
};

} // namespace zarnik::ui
