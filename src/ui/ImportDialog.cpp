/*
 * Lets the user pick a font file and its import options, and reads the file in the background of
 * their choices to report what it would give. Each change goes through ChoiceChanged, which marks
 * the last result stale and restarts a short timer; Read then calls the given reader and fills
 * both the result and the report. Result and Report read at once if the timer has not fired yet,
 * so they do not answer for an earlier choice. Accepting reads once more.
 */
#include "ImportDialog.hpp"

#include "CharacterMapField.hpp"
#include "FormatMessages.hpp"
#include "LocalPath.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace zarnik::ui {

namespace {

// Each change restarts this wait, so letters typed 100 ms apart cause one read, 300 ms after the
// last, instead of one read a letter.
constexpr int ReadDelayMilliseconds = 300;
constexpr int StartCellWidth = 8;
constexpr int StartCellHeight = 16;

// The lower bound of 1 means a cell taken from these boxes has no zero or negative side.
QSpinBox* CellSide(QWidget* parent, const char* name, const QString& accessibleName, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    box->setRange(1, formats::MaxGlyphSide);
    box->setValue(value);
    return box;
}

} // namespace

QStringList ImportFileTypes() {
    return {QStringLiteral("Шрифты (*.bdf *.pcf *.pcf.gz *.psf *.psf.gz *.psfu *.psfu.gz *.png)"),
            QStringLiteral("BDF (*.bdf *.bdf.gz)"),
            QStringLiteral("PCF (*.pcf *.pcf.gz)"),
            QStringLiteral("PSF (*.psf *.psf.gz *.psfu *.psfu.gz)"),
            QStringLiteral("PNG (*.png)"),
            QStringLiteral("Все файлы (*)")};
}

// Initial states are set before the signals are connected, so nothing reacts to a half-built
// dialog. The closing ChoiceChanged then sets the OK button and the first prompt to match the
// empty file field.
ImportDialog::ImportDialog(FileDialogs& dialogs, Reader read, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), read_(std::move(read)), fileField_(new QLineEdit(this)),
      ownMapBox_(new QCheckBox(QStringLiteral("Как записано в файле (иначе cp1251)"), this)),
      mapField_(new CharacterMapField(this)),
      cellBox_(new QCheckBox(QStringLiteral("Рисунок из клеток"), this)),
      cellWidth_(CellSide(this, "CellWidthBox", QStringLiteral("Ширина клетки"), StartCellWidth)),
      cellHeight_(
          CellSide(this, "CellHeightBox", QStringLiteral("Высота клетки"), StartCellHeight)),
      invertBox_(new QCheckBox(QStringLiteral("Чёрные символы на белом"), this)),
      reportLabel_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      readTimer_(new QTimer(this)) {
    setWindowTitle(QStringLiteral("Импорт шрифта"));
    fileField_->setObjectName(QStringLiteral("ImportFileField"));
    fileField_->setAccessibleName(QStringLiteral("Файл"));
    auto* fileButton = new QPushButton(QStringLiteral(". . ."), this);
    fileButton->setObjectName(QStringLiteral("ImportFileButton"));
    fileButton->setAccessibleName(QStringLiteral("Выбрать файл"));
    ownMapBox_->setObjectName(QStringLiteral("OwnMapBox"));
    ownMapBox_->setChecked(true);
    mapField_->Box().setObjectName(QStringLiteral("ImportMapBox"));
    mapField_->Box().setAccessibleName(QStringLiteral("Символы"));
    // Matches the own-map box, checked just above; the toggled handler keeps the two opposite from
    // then on.
    mapField_->setEnabled(false);
    cellBox_->setObjectName(QStringLiteral("CellBox"));
    cellBox_->setToolTip(
        QStringLiteral("Для рисунка PNG, сохранённого не экспортом этой программы: символы в "
                       "клетках слева направо, сверху вниз"));
    cellWidth_->setEnabled(false);
    cellHeight_->setEnabled(false);
    invertBox_->setObjectName(QStringLiteral("InvertBox"));
    reportLabel_->setObjectName(QStringLiteral("ImportReport"));
    reportLabel_->setWordWrap(true);
    // Room for two lines is reserved so that a report wrapping onto a second line does not shift
    // the controls.
    reportLabel_->setMinimumHeight(2 * reportLabel_->fontMetrics().lineSpacing());
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Импортировать"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    readTimer_->setSingleShot(true);
    readTimer_->setInterval(ReadDelayMilliseconds);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileField_);
    fileRow->addWidget(fileButton);
    auto* mapColumn = new QVBoxLayout;
    mapColumn->addWidget(ownMapBox_);
    mapColumn->addWidget(mapField_);
    auto* cellRow = new QHBoxLayout;
    cellRow->addWidget(cellBox_);
    cellRow->addWidget(cellWidth_);
    cellRow->addWidget(new QLabel(QStringLiteral("×"), this));
    cellRow->addWidget(cellHeight_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Файл"), fileRow);
    form->addRow(QStringLiteral("Символы"), mapColumn);
    form->addRow(QStringLiteral("PNG"), cellRow);
    form->addRow(QString(), invertBox_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(reportLabel_);
    layout->addStretch();
    layout->addWidget(buttons_);

    connect(fileButton, &QPushButton::clicked, this, &ImportDialog::ChooseFile);
    // textEdited is sent for the user's typing but not for setText, which is why SetPath has to
    // call ChoiceChanged itself.
    connect(fileField_, &QLineEdit::textEdited, this, &ImportDialog::ChoiceChanged);
    connect(ownMapBox_, &QCheckBox::toggled, this, [this](bool own) {
        mapField_->setEnabled(!own);
        ChoiceChanged();
    });
    connect(mapField_, &CharacterMapField::MapChanged, this, &ImportDialog::ChoiceChanged);
    connect(cellBox_, &QCheckBox::toggled, this, [this](bool cells) {
        cellWidth_->setEnabled(cells);
        cellHeight_->setEnabled(cells);
        ChoiceChanged();
    });
    connect(cellWidth_, &QSpinBox::valueChanged, this, &ImportDialog::ChoiceChanged);
    connect(cellHeight_, &QSpinBox::valueChanged, this, &ImportDialog::ChoiceChanged);
    connect(invertBox_, &QCheckBox::toggled, this, &ImportDialog::ChoiceChanged);
    connect(readTimer_, &QTimer::timeout, this, &ImportDialog::Read);
    connect(buttons_, &QDialogButtonBox::accepted, this, &ImportDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ChoiceChanged();
}

// Only schedules a read; a caller that needs the outcome at once gets it through Result or Report.
void ImportDialog::SetPath(const QString& path) {
    fileField_->setText(path);
    ChoiceChanged();
}

QString ImportDialog::Path() const {
    return fileField_->text();
}

// Builds the options from the controls each time. The map stays unset while the file's own map is
// wanted, so a bad entry in the disabled map field does not block the import; likewise the cell
// stays unset unless its box is checked.
std::optional<formats::ImportOptions> ImportDialog::Options() const {
    formats::ImportOptions options;
    if (!ownMapBox_->isChecked()) {
        if (!mapField_->IsValid()) {
            return std::nullopt;
        }
        options.map = mapField_->Map();
    }
    if (cellBox_->isChecked()) {
        options.png.cell = formats::CellSize{cellWidth_->value(), cellHeight_->value()};
    }
    options.png.invert = invertBox_->isChecked();
    return options;
}

// The reference is to the member that the next Read resets and refills, so copy the result if it
// must outlive a later change or read.
const std::optional<formats::ImportResult>& ImportDialog::Result() {
    if (stale_) {
        Read();
    }
    return result_;
}

// Result is called for its side effect: a pending read has to finish before the label holds the
// current report.
QString ImportDialog::Report() {
    Result();
    return reportLabel_->text();
}

void ImportDialog::accept() {
    // Read again: the file may have changed since the line beneath was written.
    Read();
    // A refused file also gives a result, one without a font, and so closes the dialog. It stays
    // open only when there was nothing to read: no file named or the map invalid.
    if (result_) {
        QDialog::accept();
    }
}

void ImportDialog::ChooseFile() {
    if (const std::optional<QString> chosen =
            dialogs_.AskImportFileName(*this, Path(), ImportFileTypes())) {
        SetPath(*chosen);
        // SetPath has just started the timer; reading now stops it again, so a chosen file is
        // reported without delay and read once.
        Read();
    }
}

// Every change of the choice must pass through here, or Result would go on returning what the
// earlier choice read.
void ImportDialog::ChoiceChanged() {
    stale_ = true;
    const bool ready = !Path().isEmpty() && Options().has_value();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(ready);
    // The old report no longer fits the choice, so it is cleared, or replaced by a prompt when no
    // file is named. This comes before the timer starts, and the new report follows from Read.
    reportLabel_->setText(Path().isEmpty() ? QStringLiteral("Выберите файл шрифта BDF, PCF, PSF "
                                                            "или PNG.")
                                           : QString());
    if (ready) {
        // Starting a running timer restarts its interval. A choice that cannot be read stops it
        // instead, so an earlier valid choice leaves no read behind.
        readTimer_->start();
    } else {
        readTimer_->stop();
    }
}

// The pending timer is stopped first so that a direct call is not followed by a second read of the
// same choice. The stale mark is cleared even when there is nothing to read, since asking again
// gives nothing until something changes.
void ImportDialog::Read() {
    readTimer_->stop();
    stale_ = false;
    // Reset before the early return, so an unreadable choice leaves no result from the previous
    // one.
    result_.reset();
    const std::optional<formats::ImportOptions> options = Options();
    if (Path().isEmpty() || !options) {
        return;
    }
    result_ = read_(LocalPath(Path()), *options);
    // A result without a font carries the reason in its outcome, and that reason becomes the
    // report.
    reportLabel_->setText(QString::fromStdString(
        result_->font ? ImportSummary(*result_->font)
                      : "Не импортируется: " + ImportRefusalReason(result_->outcome) + "."));
}

} // namespace zarnik::ui
