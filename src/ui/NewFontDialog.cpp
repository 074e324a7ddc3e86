#include "NewFontDialog.hpp"

#include "CharacterMapField.hpp"
#include "FontDrawing.hpp"
#include "GlyphPainter.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zarnik::ui {

namespace {

constexpr int LargestHeight = 400;
constexpr int StartHeight = 16;
constexpr int GlyphGap = 1;

// Paints glyphs side by side into an image, from a column on.
class StripSink final : public PixelSink {
public:
    StripSink(QImage& image, int left, int width) : image_(image), left_(left), width_(width) {}

    int Width() const override { return width_; }
    int Height() const override { return image_.height(); }
    void SetPixel(int x, int y, std::uint8_t grey) override {
        image_.setPixel(left_ + x, y, qRgb(grey, grey, grey));
    }

private:
    QImage& image_;
    int left_;
    int width_;
};

QImage Strip(const NewFont& font) {
    int width = 0;
    for (const GlyphRecord& glyph : font.glyphs) {
        width += glyph.WidthPixels + GlyphGap;
    }
    QImage strip(std::max(width, 1), std::max(font.header.Height, 1), QImage::Format_RGB32);
    strip.fill(qRgb(GreyOfIntensity(0), GreyOfIntensity(0), GreyOfIntensity(0)));
    int left = 0;
    for (const GlyphRecord& glyph : font.glyphs) {
        StripSink sink(strip, left, glyph.WidthPixels);
        PaintGlyph(glyph, font.header.Height, sink);
        left += glyph.WidthPixels + GlyphGap;
    }
    return strip;
}

// Only the family and the styles count: the height gives the size.
QString FamilyAndStyle(const QFont& font) {
    QString text = font.family();
    if (font.weight() > QFont::Normal) {
        text += QStringLiteral(", полужирный");
    }
    if (font.italic()) {
        text += QStringLiteral(", курсив");
    }
    return text;
}

QString DrawingProblemText(const FontDrawingRefusal& refusal, const QString& family, int height) {
    switch (refusal.problem) {
    case FontDrawingProblem::NoSizeHasTheLineHeight:
        return QStringLiteral("Ни один размер шрифта %1 не даёт строку высотой %2 пикс.: "
                              "выберите «Вписать в высоту»")
            .arg(family)
            .arg(height);
    case FontDrawingProblem::NoSizeFitsTheHeight:
        return QStringLiteral("Строка шрифта %1 выше %2 пикс. при любом размере")
            .arg(family)
            .arg(height);
    case FontDrawingProblem::LineHeightDiffers:
    case FontDrawingProblem::LineHigherThanTheCell:
        break;
    }
    return QStringLiteral("Высота строки шрифта %1 (%2 пикс.) не подходит к высоте %3 пикс.")
        .arg(family)
        .arg(refusal.lineHeight)
        .arg(height);
}

} // namespace

NewFontDialog::NewFontDialog(FontChooser& fonts, QWidget* parent)
    : QDialog(parent), fonts_(fonts), font_(QStringLiteral("DejaVu Sans"), 12),
      fontField_(new QLineEdit(this)), heightBox_(new QSpinBox(this)),
      firstGlyphBox_(new QSpinBox(this)),
      firstGlyphLabel_(new QLabel(QStringLiteral("С символа номер"), this)),
      charactersField_(new CharacterMapField(this)),
      exactButton_(new QRadioButton(QStringLiteral("Точная высота строки"), this)),
      fitButton_(new QRadioButton(QStringLiteral("Вписать в высоту"), this)),
      problemLabel_(new QLabel(this)), previewOneToOne_(new QLabel(this)),
      previewMagnified_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(QStringLiteral("Новый шрифт"));
    fontField_->setObjectName(QStringLiteral("FontField"));
    fontField_->setReadOnly(true);
    auto* fontButton = new QPushButton(QStringLiteral(". . ."), this);
    fontButton->setObjectName(QStringLiteral("FontButton"));
    heightBox_->setObjectName(QStringLiteral("HeightBox"));
    heightBox_->setRange(1, LargestHeight);
    heightBox_->setValue(StartHeight);
    firstGlyphBox_->setObjectName(QStringLiteral("FirstGlyphBox"));
    firstGlyphBox_->setRange(1, 1);
    firstGlyphLabel_->setBuddy(firstGlyphBox_);
    firstGlyphBox_->setVisible(false);
    firstGlyphLabel_->setVisible(false);
    charactersField_->Box().setObjectName(QStringLiteral("CharactersBox"));
    exactButton_->setObjectName(QStringLiteral("ExactButton"));
    fitButton_->setObjectName(QStringLiteral("FitButton"));
    exactButton_->setChecked(true);
    problemLabel_->setObjectName(QStringLiteral("ProblemLabel"));
    problemLabel_->setWordWrap(true);
    problemLabel_->setMinimumHeight(2 * problemLabel_->fontMetrics().lineSpacing());
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    previewOneToOne_->setObjectName(QStringLiteral("PreviewOneToOne"));
    previewMagnified_->setObjectName(QStringLiteral("PreviewMagnified"));

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(fontField_);
    fontRow->addWidget(fontButton);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(exactButton_);
    modeRow->addWidget(fitButton_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Шрифт"), fontRow);
    form->addRow(QStringLiteral("Высота шрифта"), heightBox_);
    form->addRow(firstGlyphLabel_, firstGlyphBox_);
    form->addRow(QStringLiteral("Символы"), charactersField_);
    form->addRow(modeRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problemLabel_);
    layout->addWidget(previewOneToOne_);
    layout->addWidget(previewMagnified_);
    layout->addStretch();
    layout->addWidget(buttons_);

    connect(fontButton, &QPushButton::clicked, this, &NewFontDialog::ChooseFamily);
    connect(heightBox_, &QSpinBox::valueChanged, this, &NewFontDialog::Refresh);
    connect(firstGlyphBox_, &QSpinBox::valueChanged, this, &NewFontDialog::Refresh);
    connect(charactersField_, &CharacterMapField::MapChanged, this, &NewFontDialog::Refresh);
    connect(exactButton_, &QRadioButton::toggled, this, &NewFontDialog::Refresh);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Refresh();
}

std::optional<NewFont> NewFontDialog::MakeFont(const Progress& progress) const {
    QString problem;
    return Draw(static_cast<std::size_t>(GlyphTableSlots), problem, progress);
}

void NewFontDialog::SetFillMode(std::int32_t height, int glyphCount) {
    setWindowTitle(QStringLiteral("Заполнить из шрифта"));
    fillGlyphCount_ = glyphCount;
    heightBox_->setMaximum(std::max(height, LargestHeight));
    heightBox_->setValue(height);
    heightBox_->setEnabled(false);
    firstGlyphBox_->setRange(1, std::max(glyphCount, 1));
    firstGlyphBox_->setVisible(true);
    firstGlyphLabel_->setVisible(true);
    Refresh();
}

int NewFontDialog::FirstGlyph() const {
    return fillGlyphCount_ > 0 ? firstGlyphBox_->value() : 1;
}

const std::optional<charmap::CharacterMap>& NewFontDialog::Map() const {
    return charactersField_->Map();
}

QString NewFontDialog::Problem() const {
    return problem_;
}

void NewFontDialog::ChooseFamily() {
    const std::optional<QFont> chosen = fonts_.ChooseFont(*this, font_, [this](const QFont& shown) {
        font_ = shown;
        Refresh();
    });
    if (chosen) {
        font_ = *chosen;
        Refresh();
    }
}

void NewFontDialog::Refresh() {
    fontField_->setText(FamilyAndStyle(font_));
    const std::optional<NewFont> shown = Draw(PreviewGlyphs, problem_);
    problemLabel_->setText(problem_);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(problem_.isEmpty());
    preview_ = shown ? Strip(*shown) : QImage();
    previewOneToOne_->setPixmap(QPixmap::fromImage(preview_));
    previewMagnified_->setPixmap(QPixmap::fromImage(
        preview_.isNull() ? preview_ : preview_.scaled(preview_.size() * Magnification)));
}

std::vector<char32_t> NewFontDialog::Characters(QString& problem) const {
    const charmap::MapParse& parse = charactersField_->Parse();
    if (parse.problem == charmap::MapProblem::Malformed) {
        problem = QStringLiteral("Символы не поняты: задайте текст, диапазон вида U+0020-U+007E "
                                 "или cp1251:0x20-0xFE");
    } else if (parse.problem == charmap::MapProblem::Empty) {
        problem = QStringLiteral("Не задано ни одного символа");
    } else if (const int room = fillGlyphCount_ - FirstGlyph() + 1;
               fillGlyphCount_ > 0 && parse.count > static_cast<std::size_t>(room)) {
        problem = QStringLiteral("Задано символов: %1; с символа %2 в шрифте их %3")
                      .arg(parse.count)
                      .arg(FirstGlyph())
                      .arg(room);
    } else if (parse.problem == charmap::MapProblem::TooManyCharacters) {
        problem = QStringLiteral("Задано символов: %1; шрифт вмещает не более %2")
                      .arg(parse.count)
                      .arg(GlyphTableSlots);
    }
    return problem.isEmpty() ? parse.map->characters : std::vector<char32_t>();
}

std::optional<NewFont> NewFontDialog::Draw(std::size_t count, QString& problem,
                                           const Progress& progress) const {
    problem.clear();
    const std::vector<char32_t> characters = Characters(problem);
    if (!problem.isEmpty()) {
        return std::nullopt;
    }
    const int height = heightBox_->value();
    const FontDrawingRequest request{font_.family(),
                                     {font_.weight() > QFont::Normal, font_.italic(), false, false},
                                     height,
                                     fitButton_->isChecked(),
                                     std::nullopt};
    const auto choice = ChooseFontDrawing(request);
    if (const auto* refusal = std::get_if<FontDrawingRefusal>(&choice)) {
        problem = DrawingProblemText(*refusal, font_.family(), height);
        return std::nullopt;
    }
    const FontDrawing& drawing = std::get<FontDrawing>(choice);
    NewFont font;
    const std::size_t total = std::min(count, characters.size());
    for (std::size_t i = 0; i < total; ++i) {
        // A slot without a character stays a blank glyph in its place.
        font.glyphs.push_back(characters[i] == charmap::NoCharacter
                                  ? GlyphRecord{}
                                  : DrawGlyph(drawing, characters[i]));
        if (progress && !progress(static_cast<int>(i + 1), static_cast<int>(total))) {
            return std::nullopt;
        }
    }
    font.header = NewFontHeader(height, font.glyphs);
    return font;
}

} // namespace zarnik::ui
