#include "ExportDialog.hpp"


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

#include <array>

namespace zarnik::ui {

namespace {

using formats::ExportFormat;

struct FormatEntry {
    ExportFormat format;
    const char* label;
    const char* fileType;
    const char* extension;
    bool usesThreshold;
};

const std::array<FormatEntry, 6> Formats{{
    {ExportFormat::Bdf, "BDF, 16 оттенков", "BDF (*.bdf)", ".bdf", false},
    {ExportFormat::Bdf1, "BDF, 1 бит", "BDF (*.bdf)", ".bdf", true},
    {ExportFormat::Png, "PNG для правки в графическом редакторе", "PNG (*.png)", ".png", false},
    {ExportFormat::C, "C: байты файла шрифта", "C (*.c)", ".c", false},
    {ExportFormat::Gfx, "Adafruit GFX", "Заголовок C (*.h)", ".h", true},
    {ExportFormat::Lvgl, "LVGL 8 и 9", "C (*.c)", ".c", false},
}};

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

ExportDialog::ExportDialog(const FontDocument& document, const charmap::CharacterMap& map,
                           FileChooser chooseFile, QWidget* parent)
    : QDialog(parent), document_(document), chooseFile_(std::move(chooseFile)),
      formatBox_(new QComboBox(this)), fileField_(new QLineEdit(this)),
      mapField_(new QLineEdit(Utf8(map.text), this)), nameField_(new QLineEdit(this)),
      ascentBox_(new QSpinBox(this)), thresholdBox_(new QSpinBox(this)),
      problemLabel_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(QStringLiteral("Экспорт"));
    formatBox_->setObjectName(QStringLiteral("FormatBox"));
    for (const FormatEntry& entry : Formats) {
        formatBox_->addItem(QString::fromUtf8(entry.label));
    }
    fileField_->setObjectName(QStringLiteral("FileField"));
    auto* fileButton = new QPushButton(QStringLiteral(". . ."), this);
    fileButton->setObjectName(QStringLiteral("FileButton"));
    mapField_->setObjectName(QStringLiteral("MapField"));
    nameField_->setObjectName(QStringLiteral("NameField"));
    nameField_->setText(QStringLiteral("font"));
    const std::int32_t height = document.HasHeader() ? document.Header().Height : 0;
    ascentBox_->setObjectName(QStringLiteral("AscentBox"));
    ascentBox_->setRange(0, height);
    thresholdBox_->setObjectName(QStringLiteral("ThresholdBox"));
    thresholdBox_->setRange(formats::MinThreshold, formats::MaxThreshold);
    thresholdBox_->setValue(formats::DefaultThreshold);
    problemLabel_->setObjectName(QStringLiteral("ProblemLabel"));
    problemLabel_->setWordWrap(true);
    problemLabel_->setMinimumHeight(2 * problemLabel_->fontMetrics().lineSpacing());
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileField_);
    fileRow->addWidget(fileButton);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Формат"), formatBox_);
    form->addRow(QStringLiteral("Файл"), fileRow);
    form->addRow(QStringLiteral("Карта символов"), mapField_);
    form->addRow(QStringLiteral("Имя в C"), nameField_);
    form->addRow(QStringLiteral("Базовая линия, строк сверху"), ascentBox_);
    form->addRow(QStringLiteral("Порог чернил, 1-15"), thresholdBox_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problemLabel_);
    layout->addStretch();
    layout->addWidget(buttons_);

    connect(fileButton, &QPushButton::clicked, this, &ExportDialog::ChooseFile);
    connect(formatBox_, &QComboBox::currentIndexChanged, this, &ExportDialog::FormatChanged);
    connect(fileField_, &QLineEdit::textChanged, this, &ExportDialog::FileChanged);
    connect(mapField_, &QLineEdit::textChanged, this, &ExportDialog::MapChanged);
    connect(nameField_, &QLineEdit::textEdited, this, [this] {
        nameSet_ = true;
        Refresh();
    });
    connect(ascentBox_, &QSpinBox::valueChanged, this, [this] {
        ascentSet_ = ascentSet_ || !settingByDialog_;
        Refresh();
    });
    connect(thresholdBox_, &QSpinBox::valueChanged, this, &ExportDialog::Refresh);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    MapChanged();
    FormatChanged();
}

std::optional<ExportChoice> ExportDialog::Choice() const {
    if (!problem_.isEmpty() || !map_) {
        return std::nullopt;
    }
    const FormatEntry& entry = Formats[static_cast<std::size_t>(formatBox_->currentIndex())];
    formats::ExportOptions options;
    options.map = *map_;
    options.name = nameField_->text().toStdString();
    options.ascent = ascentBox_->value();
    options.threshold = static_cast<std::uint8_t>(thresholdBox_->value());
    return ExportChoice{entry.format, std::filesystem::path(fileField_->text().toStdString()),
                        std::move(options)};
}

void ExportDialog::ChooseFile() {
    const FormatEntry& entry = Formats[static_cast<std::size_t>(formatBox_->currentIndex())];
    if (const auto chosen = chooseFile_(QString::fromUtf8(entry.fileType), fileField_->text())) {
        fileField_->setText(*chosen);
    }
}

void ExportDialog::FormatChanged() {
    const FormatEntry& entry = Formats[static_cast<std::size_t>(formatBox_->currentIndex())];
    thresholdBox_->setEnabled(entry.usesThreshold);
    const QString file = fileField_->text();
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        const QString stem =
            info.suffix().isEmpty() ? file : file.chopped(info.suffix().size() + 1);
        fileField_->setText(stem + QString::fromUtf8(entry.extension));
    }
    Refresh();
}

void ExportDialog::FileChanged() {
    if (!nameSet_) {
        nameField_->setText(Utf8(formats::IdentifierFromPath(fileField_->text().toStdString())));
    }
    Refresh();
}

void ExportDialog::MapChanged() {
    const charmap::MapParse parse = charmap::ParseCharacterMap(mapField_->text().toStdString());
    map_ = parse.map;
    if (map_ && !ascentSet_) {
        settingByDialog_ = true;
        ascentBox_->setValue(formats::DefaultAscent(document_, *map_));
        settingByDialog_ = false;
    }
    Refresh();
}

void ExportDialog::Refresh() {
    if (fileField_->text().isEmpty()) {
        problem_ = QStringLiteral("Не указан файл");
    } else if (!map_) {
        problem_ = QStringLiteral("Карта символов не понята: задайте cp1251, диапазон вида "
                                  "U+0020-U+007E, cp1251:0x20-0x7E или текст");
    } else if (!formats::IsCIdentifier(nameField_->text().toStdString())) {
        problem_ = QStringLiteral("Имя в C должно состоять из латинских букв, цифр и _ и не "
                                  "начинаться с цифры");
    } else {
        problem_.clear();
    }
    problemLabel_->setText(problem_);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(problem_.isEmpty());
}

} // namespace zarnik::ui
