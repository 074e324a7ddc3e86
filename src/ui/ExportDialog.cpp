/*
 * Lets the user choose a format, a target file and export options, and hands them out as an
 * ExportChoice once they pass the checks. A row's index in Entries() is at once the format box's
 * index, the position in ExportFileTypes() and the type exchanged with the file dialog. Edits to
 * the format, file, characters, name or baseline lead to Refresh, which sets problem_; that text
 * drives the label and the OK button, and Choice() returns nothing while it is not empty.
 */
#include "ExportDialog.hpp"

#include "CharacterMapField.hpp"
#include "LocalPath.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace zarnik::ui {

namespace {

using formats::ExportFormat;

// The ascent box's value that stands for the baseline the font's letters show.
constexpr int OwnAscent = -1;

struct FormatEntry {
    ExportFormat format;
    const char* type;
    const char* suffix;
};

// Built at the first call and kept, so references into it stay valid. Two rows share the suffix
// bdf and two share c, so a format cannot be told from its suffix.
const std::vector<FormatEntry>& Entries() {
    static const std::vector<FormatEntry> entries{
        {ExportFormat::Bdf, "BDF, 16 оттенков (*.bdf)", "bdf"},
        {ExportFormat::Bdf1, "BDF, 1 бит (*.bdf)", "bdf"},
        {ExportFormat::Png, "Рисунок PNG (*.png)", "png"},
        {ExportFormat::C, "Байты файла на C (*.c)", "c"},
        {ExportFormat::Gfx, "Adafruit GFX (*.h)", "h"},
        {ExportFormat::Lvgl, "LVGL (*.c)", "c"},
    };
    return entries;
}

// The formats for which the threshold box is enabled; its value goes into the choice for the
// others too.
bool UsesThreshold(ExportFormat format) {
    return format == ExportFormat::Bdf1 || format == ExportFormat::Gfx;
}

// The name with the suffix in place of the one it has.
QString WithSuffix(const QString& name, const QString& oldSuffix, const QString& newSuffix) {
    // An empty name stays empty, so that Refresh still asks for a file instead of accepting
    // ".bdf".
    if (name.isEmpty()) {
        return name;
    }
    const QFileInfo file(name);
    // Only the old format's suffix or fnt is cut, in any letter case; another ending is taken as
    // part of the name. From bdf to png, "a.BDF" loses 3 + 1 characters, the full stop included,
    // and gives "a.png", while "a.v2" gives "a.v2.png".
    const QString stem =
        file.suffix().compare(oldSuffix, Qt::CaseInsensitive) == 0 ||
                file.suffix().compare(QStringLiteral("fnt"), Qt::CaseInsensitive) == 0
            ? name.left(name.size() - file.suffix().size() - 1)
            : name;
    return stem + QLatin1Char('.') + newSuffix;
}

} // namespace

const std::vector<ExportFormat>& ExportFormats() {
    static const std::vector<ExportFormat> formats = [] {
        std::vector<ExportFormat> list;
        for (const FormatEntry& entry : Entries()) {
            list.push_back(entry.format);
        }
        return list;
    }();
    return formats;
}

QStringList ExportFileTypes() {
    QStringList types;
    for (const FormatEntry& entry : Entries()) {
        types.append(QString::fromUtf8(entry.type));
    }
    return types;
}

ExportDialog::ExportDialog(FileDialogs& dialogs, const FontDocument& document,
                           const charmap::CharacterMap& map, const QString& fontFileName,
                           QWidget* parent)
    : ExportDialog(dialogs, document, parent) {
    Offer(map, fontFileName);
}

ExportDialog::ExportDialog(FileDialogs& dialogs, const FontDocument& document, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), document_(document), formatBox_(new QComboBox(this)),
      fileField_(new QLineEdit(this)), mapField_(new CharacterMapField(this)),
      nameField_(new QLineEdit(this)), ascentBox_(new QSpinBox(this)),
      thresholdBox_(new QSpinBox(this)), problemLabel_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(QStringLiteral("Экспорт шрифта"));
    formatBox_->setObjectName(QStringLiteral("ExportFormatBox"));
    formatBox_->setAccessibleName(QStringLiteral("Формат"));
    formatBox_->addItems(ExportFileTypes());
    fileField_->setObjectName(QStringLiteral("ExportFileField"));
    fileField_->setAccessibleName(QStringLiteral("Файл"));
    auto* fileButton = new QPushButton(QStringLiteral(". . ."), this);
    fileButton->setObjectName(QStringLiteral("ExportFileButton"));
    fileButton->setAccessibleName(QStringLiteral("Выбрать файл"));
    mapField_->Box().setObjectName(QStringLiteral("ExportMapBox"));
    mapField_->Box().setAccessibleName(QStringLiteral("Символы"));
    nameField_->setObjectName(QStringLiteral("ExportNameField"));
    nameField_->setAccessibleName(QStringLiteral("Имя в C"));
    ascentBox_->setObjectName(QStringLiteral("AscentBox"));
    ascentBox_->setAccessibleName(QStringLiteral("Базовая линия"));
    ascentBox_->setToolTip(QStringLiteral("Строк от верха клетки до базовой линии"));
    thresholdBox_->setObjectName(QStringLiteral("ThresholdBox"));
    thresholdBox_->setAccessibleName(QStringLiteral("Порог"));
    thresholdBox_->setRange(formats::MinThreshold, formats::MaxThreshold);
    thresholdBox_->setValue(formats::DefaultThreshold);
    thresholdBox_->setToolTip(
        QStringLiteral("Наименьшая яркость точки, которая войдёт в одноцветный шрифт"));
    problemLabel_->setObjectName(QStringLiteral("ExportProblem"));
    problemLabel_->setWordWrap(true);
    problemLabel_->setMinimumHeight(2 * problemLabel_->fontMetrics().lineSpacing());
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Экспортировать"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileField_);
    fileRow->addWidget(fileButton);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Формат"), formatBox_);
    form->addRow(QStringLiteral("Файл"), fileRow);
    form->addRow(QStringLiteral("Символы"), mapField_);
    form->addRow(QStringLiteral("Имя в C"), nameField_);
    form->addRow(QStringLiteral("Базовая линия"), ascentBox_);
    form->addRow(QStringLiteral("Порог"), thresholdBox_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problemLabel_);
    layout->addStretch();
    layout->addWidget(buttons_);

    connect(fileButton, &QPushButton::clicked, this, &ExportDialog::ChooseFile);
    // The lambda leaves out the new index and passes the old one, which shownFormat_ holds until
    // FormatChanged has renamed the file.
    connect(formatBox_, &QComboBox::currentIndexChanged, this,
            [this] { FormatChanged(shownFormat_); });
    connect(fileField_, &QLineEdit::textChanged, this, &ExportDialog::Refresh);
    connect(mapField_, &CharacterMapField::MapChanged, this, &ExportDialog::Refresh);
    connect(nameField_, &QLineEdit::textChanged, this, &ExportDialog::Refresh);
    connect(ascentBox_, &QSpinBox::valueChanged, this, &ExportDialog::Refresh);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Row 0 is already shown, so nothing is renamed; this sets the threshold box's state and the
    // first problem text.
    FormatChanged(0);
}

// Fills in the starting values: for a font a.fnt with BDF shown, the file a.bdf and a C name made
// from the font's path; without a font file name, an empty file field and the C name "font".
void ExportDialog::Offer(const charmap::CharacterMap& map, const QString& fontFileName) {
    fileField_->setText(
        WithSuffix(fontFileName, QStringLiteral("fnt"),
                   QString::fromUtf8(Entries()[static_cast<std::size_t>(shownFormat_)].suffix)));
    mapField_->SetMapText(map.text);
    nameField_->setText(QString::fromStdString(
        fontFileName.isEmpty() ? std::string("font")
                               : formats::IdentifierFromPath(LocalPath(fontFileName))));
    // OwnAscent has to be the lowest value, as QSpinBox shows its special text only at the
    // minimum. A height of 16 gives -1 to 16; a negative height or a missing header leaves -1 and
    // 0.
    ascentBox_->setRange(OwnAscent,
                         document_.HasHeader() ? std::max(document_.Header().Height, 0) : 0);
    ascentBox_->setValue(OwnAscent);
    // The setters above emit nothing when a value stays the same, so the checks are run once more.
    Refresh();
}

ExportFormat ExportDialog::Format() const {
    // currentIndex() is -1 when nothing is selected; the first row then stands in.
    return Entries()[static_cast<std::size_t>(std::max(formatBox_->currentIndex(), 0))].format;
}

std::optional<ExportChoice> ExportDialog::Choice() const {
    // problem_ is as of the last Refresh; the map is tested as well because it is dereferenced
    // below.
    if (!problem_.isEmpty() || !mapField_->Map()) {
        return std::nullopt;
    }
    ExportChoice choice;
    choice.path = fileField_->text();
    choice.format = Format();
    choice.options.map = *mapField_->Map();
    choice.options.name = nameField_->text().toStdString();
    // At OwnAscent options.ascent is left as constructed, so a value stored here is a baseline
    // picked in the box, 0 included.
    if (ascentBox_->value() != OwnAscent) {
        choice.options.ascent = ascentBox_->value();
    }
    choice.options.threshold = static_cast<std::uint8_t>(thresholdBox_->value());
    return choice;
}

// Cancelling leaves every field as it was. A confirmed name is taken as the dialog returns it,
// with no suffix added here, and a type outside the list is moved to the nearest row.
void ExportDialog::ChooseFile() {
    const std::optional<FileDialogs::TypedFileName> chosen = dialogs_.AskExportFileName(
        *this, fileField_->text(), ExportFileTypes(), formatBox_->currentIndex());
    if (!chosen) {
        return;
    }
    // The format first: its change renames the file shown, which the chosen name then replaces.
    formatBox_->setCurrentIndex(std::clamp(chosen->type, 0, formatBox_->count() - 1));
    fileField_->setText(chosen->name);
}

void ExportDialog::FormatChanged(int previous) {
    const auto entry = [](int index) {
        return QString::fromUtf8(Entries()[static_cast<std::size_t>(index)].suffix);
    };
    const int shown = std::max(formatBox_->currentIndex(), 0);
    if (shown != previous) {
        // From Bdf to Bdf1 both suffixes are bdf, so "a.bdf" comes out unchanged; from Bdf to Png
        // it becomes "a.png".
        fileField_->setText(WithSuffix(fileField_->text(), entry(previous), entry(shown)));
    }
    shownFormat_ = shown;
    thresholdBox_->setEnabled(UsesThreshold(Format()));
    Refresh();
}

void ExportDialog::Refresh() {
    if (const std::optional<charmap::CharacterMap>& map = mapField_->Map();
        map && document_.HasHeader()) {
        // Names the baseline that OwnAscent stands for, which depends on the map and so is worked
        // out again here. While there is no map the previous text stays.
        ascentBox_->setSpecialValueText(
            QStringLiteral("по буквам шрифта (%1)").arg(formats::DefaultAscent(document_, *map)));
    }
    const QString name = nameField_->text();
    // Only the first problem found is shown, in the order file, characters, name; the next one
    // appears once that is mended.
    if (fileField_->text().isEmpty()) {
        problem_ = QStringLiteral("Выберите файл, в который записать шрифт");
    } else if (!mapField_->IsValid()) {
        problem_ = QStringLiteral("Символы не приняты: %1").arg(mapField_->Message());
    } else if (!formats::IsCIdentifier(name.toStdString())) {
        problem_ = QStringLiteral("Имя «%1» не годится в C: нужны латинские буквы, цифры и _, "
                                  "не цифра первой и не ключевое слово")
                       .arg(name);
    } else {
        problem_.clear();
    }
    problemLabel_->setText(problem_);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(problem_.isEmpty());
}

} // namespace zarnik::ui
