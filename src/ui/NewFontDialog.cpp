/*
 * Lets the user choose a font, a cell height, characters and a way of fitting, and shows at once
 * how the glyphs would come out. Each change runs Refresh, which has Drawing check the characters
 * and pick a size, then updates the labels, both previews and the OK button. An empty problem text
 * means the choice can be drawn. MakeFont works out the drawing again from the same controls and
 * draws the glyphs. SetFillMode adapts the dialog to filling a font that already has its height
 * and glyph count.
 */
#include "NewFontDialog.hpp"

#include "CharacterMapField.hpp"
#include "FontDrawing.hpp"
#include "NewFontPreview.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zarnik::ui {

namespace {

// The limit for a new font; SetFillMode raises it when the font to be filled is higher.
constexpr int LargestHeight = 400;
constexpr int StartHeight = 16;
// What the dialog leaves of its screen for the window's frame.
constexpr QSize FrameAllowance{16, 48};

// "12 пт (16 пикс.)", or "16 пикс." for a size in pixels.
QString SizeText(const TestFontSize& size) {
    // The pixel size is always told, the point size only when it is above zero. The C locale keeps
    // the number's form the same whatever the user's locale.
    const QString pixels = QStringLiteral("%1 пикс.").arg(size.pixels);
    return size.points > 0
               ? QStringLiteral("%1 пт (%2)").arg(QLocale::c().toString(size.points), pixels)
               : pixels;
}

// The size chosen and where the glyphs stand in their cells, as zarnik-fnt new tells it.
QString DrawingText(const FontDrawing& drawing, const QString& family, int height) {
    QString text = QStringLiteral("%1, %2: высота строки %3 пикс.")
                       .arg(family, SizeText(drawing.size))
                       .arg(drawing.lineHeight);
    // Without a cell in the drawing the text ends at the line height; image height and blank rows
    // are told only with one.
    if (!drawing.cell) {
        return text;
    }
    if (drawing.inkRows > 0) {
        text += QStringLiteral(", высота изображения %1 пикс.").arg(drawing.inkRows);
    }
    return text + QStringLiteral("; в ячейках по %1 строк, пустых строк сверху %2, снизу %3")
                      .arg(height)
                      .arg(drawing.blankAbove)
                      .arg(drawing.blankBelow);
}

// Only the family and the styles count: the height gives the size.
QString FamilyAndStyle(const QFont& font) {
    // The bold test is the one Drawing uses, so the text matches the style really drawn: a medium
    // weight, being above normal, counts as bold in both.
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
    case FontDrawingProblem::InkHigherThanTheCell:
        return QStringLiteral("Изображение символов шрифта %1 (%2 пикс.) выше %3 пикс.")
            .arg(family)
            .arg(refusal.lineHeight)
            .arg(height);
    case FontDrawingProblem::GlyphOverTheBudget:
        // The shift turns bytes into whole MiB, rounding down: 3145728 bytes would read as 3.
        return QStringLiteral("Символ в ячейке высотой %1 пикс. занял бы больше %2 МиБ")
            .arg(height)
            .arg(LargestFittedGlyphBytes >> 20);
    // Both line height problems leave the switch for the general text below. As there is no
    // default, a compiler can warn when a new problem is added without a case here.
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

// Values are set before the signals are connected, so the checks and previews run once, in the
// Refresh at the end, when all the widgets exist. The 12 points of the starting font do not affect
// the drawing, which takes only family and style from it.
NewFontDialog::NewFontDialog(FontChooser& fonts, QWidget* parent)
    : QDialog(parent), fonts_(fonts), font_(QStringLiteral("DejaVu Sans"), 12),
      fontField_(new QLineEdit(this)), heightBox_(new QSpinBox(this)),
      firstGlyphBox_(new QSpinBox(this)),
      firstGlyphLabel_(new QLabel(QStringLiteral("С символа номер"), this)),
      charactersField_(new CharacterMapField(this)),
      exactButton_(new QRadioButton(QStringLiteral("Точная высота строки"), this)),
      fitButton_(new QRadioButton(QStringLiteral("Вписать в высоту"), this)),
      fitInkButton_(new QRadioButton(QStringLiteral("Вписать изображение"), this)),
      sizeLabel_(new QLabel(this)), problemLabel_(new QLabel(this)),
      previewOneToOne_(new NewFontPreview(1, this)),
      previewMagnified_(new NewFontPreview(Magnification, this)),
      previewArea_(new QScrollArea(this)),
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
    // The first glyph matters only when filling an existing font, so the box is held at 1 and
    // hidden until SetFillMode gives it a range.
    firstGlyphBox_->setRange(1, 1);
    firstGlyphLabel_->setBuddy(firstGlyphBox_);
    firstGlyphBox_->setVisible(false);
    firstGlyphLabel_->setVisible(false);
    charactersField_->Box().setObjectName(QStringLiteral("CharactersBox"));
    exactButton_->setObjectName(QStringLiteral("ExactButton"));
    fitButton_->setObjectName(QStringLiteral("FitButton"));
    fitInkButton_->setObjectName(QStringLiteral("FitInkButton"));
    exactButton_->setChecked(true);
    sizeLabel_->setObjectName(QStringLiteral("SizeLabel"));
    sizeLabel_->setWordWrap(true);
    problemLabel_->setObjectName(QStringLiteral("ProblemLabel"));
    problemLabel_->setWordWrap(true);
    // Two lines are kept free so that a problem appearing or wrapping does not push the previews
    // about.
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
    modeRow->addWidget(fitInkButton_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Шрифт"), fontRow);
    form->addRow(QStringLiteral("Высота шрифта"), heightBox_);
    form->addRow(firstGlyphLabel_, firstGlyphBox_);
    form->addRow(QStringLiteral("Символы"), charactersField_);
    form->addRow(modeRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sizeLabel_);
    layout->addWidget(problemLabel_);
    // Both previews scroll together in one area, which alone gives way when room is short.
    auto* previews = new QWidget(previewArea_);
    auto* previewsLayout = new QVBoxLayout(previews);
    // The scroll area does not resize its widget, so the layout has to: it holds the widget at its
    // size hint, and the scroll range follows when a preview changes size.
    previewsLayout->setSizeConstraint(QLayout::SetFixedSize);
    previewsLayout->addWidget(previewOneToOne_);
    previewsLayout->addWidget(previewMagnified_);
    previewArea_->setObjectName(QStringLiteral("PreviewArea"));
    previewArea_->setWidget(previews);
    previewArea_->setWidgetResizable(false);
    previewArea_->setMinimumHeight(64);
    layout->addWidget(previewArea_, 1);
    layout->addWidget(buttons_);

    connect(fontButton, &QPushButton::clicked, this, &NewFontDialog::ChooseFamily);
    connect(heightBox_, &QSpinBox::valueChanged, this, &NewFontDialog::Refresh);
    connect(firstGlyphBox_, &QSpinBox::valueChanged, this, &NewFontDialog::Refresh);
    for (QRadioButton* mode : {exactButton_, fitButton_, fitInkButton_}) {
        connect(mode, &QRadioButton::toggled, this, [this](bool chosen) {
            // A change of mode toggles two buttons, one off and one on; only the one switched on
            // refreshes, so the drawing is chosen once.
            if (chosen) {
                Refresh();
            }
        });
    }
    connect(charactersField_, &CharacterMapField::MapChanged, this, &NewFontDialog::Refresh);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Refresh();
}

// Gives nothing when the current choice has a problem or when the glyph drawing returns nothing.
// The problem goes into a local text, so the one on show stays as Refresh left it.
std::optional<NewFont> NewFontDialog::MakeFont(const Progress& progress) const {
    QString problem;
    std::vector<char32_t> characters;
    const std::optional<FontDrawing> drawing = Drawing(characters, problem);
    if (!drawing) {
        return std::nullopt;
    }
    std::optional<std::vector<GlyphRecord>> glyphs =
        DrawNewFontGlyphs(*drawing, characters, progress);
    if (!glyphs) {
        return std::nullopt;
    }
    const std::int32_t height = heightBox_->value();
    // The header is made from the glyphs, so it must come before they are moved into the result.
    const FontHeader header = NewFontHeader(height, *glyphs);
    return NewFont{header, std::move(*glyphs)};
}

QImage NewFontDialog::Preview() const {
    return previewOneToOne_->Picture();
}

// However large the preview, the dialog keeps within the screen it opens on.
void NewFontDialog::showEvent(QShowEvent* event) {
    // Without a screen the size and position are left as they are.
    if (const QScreen* shown = screen()) {
        const QRect room = shown->availableGeometry();
        // An available area of 1280 x 1024 allows a dialog of 1264 x 976. The resize comes before
        // the frame is measured, because the move below depends on the reduced size.
        setMaximumSize(room.size() - FrameAllowance);
        resize(size().boundedTo(maximumSize()));
        const QRect frame = frameGeometry();
        // Moves the frame back inside the screen if it sticks out. With the room from 0 to 1279
        // and a frame 400 wide, its left edge ends up between 0 and 879. The inner max covers a
        // frame larger than the room: std::clamp needs an upper bound no lower than the lower one,
        // and the top left corner then stays in view.
        move(std::clamp(frame.left(), room.left(),
                        std::max(room.left(), room.right() - frame.width())),
             std::clamp(frame.top(), room.top(),
                        std::max(room.top(), room.bottom() - frame.height())));
    }
    QDialog::showEvent(event);
}

// Fixes the height to that of the font being filled and lets the user choose the glyph to start
// from. The count is stored before the controls change, because their signals already run Refresh,
// which reads it.
void NewFontDialog::SetFillMode(std::int32_t height, int glyphCount) {
    setWindowTitle(QStringLiteral("Заполнить из шрифта"));
    fillGlyphCount_ = glyphCount;
    // The maximum has to be raised first, or the spin box would cut a height of 500 down to 400.
    heightBox_->setMaximum(std::max(height, LargestHeight));
    heightBox_->setValue(height);
    heightBox_->setEnabled(false);
    // A font without glyphs still gets the valid range 1 to 1.
    firstGlyphBox_->setRange(1, std::max(glyphCount, 1));
    firstGlyphBox_->setVisible(true);
    firstGlyphLabel_->setVisible(true);
    // Needed even after setValue, which sends no signal when the height is the one already shown,
    // for instance 16.
    Refresh();
}

// Counts from 1. A glyph count of zero means no fill is in effect, and the answer is 1 whatever
// the box holds.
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
    // The callback takes over each font it is handed and refreshes, so the previews can follow
    // while the choice is still open. The font finally returned is applied the same way.
    const std::optional<QFont> chosen = fonts_.ChooseFont(*this, font_, [this](const QFont& shown) {
        font_ = shown;
        Refresh();
    });
    if (chosen) {
        font_ = *chosen;
        Refresh();
    }
}

// Brings everything shown in line with the controls and is the place where the stored problem is
// renewed. Any new control that affects the drawing must lead here, or the OK button and previews
// would tell of an older choice.
void NewFontDialog::Refresh() {
    fontField_->setText(FamilyAndStyle(font_));
    std::vector<char32_t> characters;
    const std::optional<FontDrawing> drawing = Drawing(characters, problem_);
    problemLabel_->setText(problem_);
    // When there is a problem the size line is emptied, so it does not describe a drawing that is
    // no longer valid.
    sizeLabel_->setText(drawing ? DrawingText(*drawing, font_.family(), heightBox_->value())
                                : QString());
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(problem_.isEmpty());
    // Both previews get the same drawing and characters and differ only in magnification. With a
    // problem the drawing is empty, and they are still called so that they can react to that.
    previewOneToOne_->Show(drawing, heightBox_->value(), characters);
    previewMagnified_->Show(drawing, heightBox_->value(), characters);
}

// Expects an empty problem on entry, since the last line takes any text in it as a failure;
// Drawing clears it beforehand. On success the characters are those of the parsed map, otherwise
// the list is empty.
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

// Fills both outputs: the characters to draw and the problem, empty on success. Characters that
// parse well are kept even if no drawing is found for them.
std::optional<FontDrawing> NewFontDialog::Drawing(std::vector<char32_t>& characters,
                                                  QString& problem) const {
    problem.clear();
    characters = Characters(problem);
    if (!problem.isEmpty()) {
        return std::nullopt;
    }
    const int height = heightBox_->value();
    // The exact line height is what remains when neither fitting button is checked.
    const FontFitting fitting = fitButton_->isChecked()      ? FontFitting::Line
                                : fitInkButton_->isChecked() ? FontFitting::Ink
                                                             : FontFitting::Exact;
    // The font's own size is not passed on; the size is chosen from the height, the fitting and
    // the characters.
    const auto choice =
        ChooseFontDrawing({font_.family(),
                           {font_.weight() > QFont::Normal, font_.italic(), false, false},
                           height,
                           fitting,
                           std::nullopt,
                           characters});
    // The choice holds either a refusal or a drawing. The refusal is dealt with first, as std::get
    // would throw on it.
    if (const auto* refusal = std::get_if<FontDrawingRefusal>(&choice)) {
        problem = DrawingProblemText(*refusal, font_.family(), height);
        return std::nullopt;
    }
    return std::get<FontDrawing>(choice);
}

} // namespace zarnik::ui
