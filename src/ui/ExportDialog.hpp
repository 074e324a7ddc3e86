#pragma once

#include "CharacterMap.hpp"
#include "ExportOptions.hpp"
#include "FileDialogs.hpp"
#include "FontDocument.hpp"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace zarnik::ui {

class CharacterMapField;

// What the export dialog asks for: the file, its format and the options to write it with.
struct ExportChoice {
    QString path;
    formats::ExportFormat format = formats::ExportFormat::Bdf;
    formats::ExportOptions options;
};

// The formats in the order the dialog offers them, and each one's file type.
const std::vector<formats::ExportFormat>& ExportFormats();
QStringList ExportFileTypes();

// The dialog "Экспорт шрифта": the format, which is the file type of the file question, the file,
// the map (the document's, which may be changed here for this export), the C name, the baseline
// (by default the one the font's letters show) and the threshold of the one-bit formats. It
// only reads the document. OK is offered only while the choice can be written; what is wrong
// shows beneath.
class ExportDialog final : public QDialog {
    Q_OBJECT

public:
    // The document is read at each choice, so it must outlive the dialog.
    ExportDialog(FileDialogs& dialogs, const FontDocument& document, QWidget* parent);
    ExportDialog(FileDialogs& dialogs, const FontDocument& document,
                 const charmap::CharacterMap& map, const QString& fontFileName, QWidget* parent);

    // Starts the choice again from the document's map and file name (or empty), which suggests
    // the file and the C name; the format stays.
    void Offer(const charmap::CharacterMap& map, const QString& fontFileName);

    // None while the choice cannot be written.
    std::optional<ExportChoice> Choice() const;
    formats::ExportFormat Format() const;
    // What is wrong with the current choice, empty when nothing is.
    QString Problem() const { return problem_; }

private:
    void ChooseFile();
    void FormatChanged(int previous);
    void Refresh();

    FileDialogs& dialogs_;
    const FontDocument& document_;
    QComboBox* formatBox_;
    QLineEdit* fileField_;
    CharacterMapField* mapField_;
    QLineEdit* nameField_;
    QSpinBox* ascentBox_;
    QSpinBox* thresholdBox_;
    QLabel* problemLabel_;
    QDialogButtonBox* buttons_;
    int shownFormat_ = 0;
    QString problem_;
};

} // namespace zarnik::ui
