/*
 * Builds the glyph editing window and keeps it in step with the font model. Edits travel in a
 * circle: the canvas, boxes and buttons call the model, its signals come back to GlyphsChanged or
 * Refresh, and Refresh loads the controls from the document. It blocks the metric boxes' signals
 * meanwhile, so that showing a value is not taken for an edit. Targets decides which glyphs the
 * metrics, shifts and clearing apply to, while a stroke draws on the shown glyph alone.
 */
#include "GlyphEditor.hpp"

#include "CharacterMap.hpp"
#include "ExportOptions.hpp"
#include "FontModel.hpp"
#include "GlyphCanvas.hpp"
#include "GlyphPainter.hpp"
#include "WindowPlacement.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

namespace zarnik::ui {

namespace {

constexpr int MaxZoom = 64;
// Limits only the zoom that Open picks; the zoom box goes on to MaxZoom.
constexpr int LargestOpeningZoom = 32;
constexpr int OpeningView = 512;
// The window's size where the screen has room for it, the narrowest it becomes beside the main
// window, and the widest in the narrower layout.
constexpr QSize WideSize{900, 640};
constexpr QSize SmallestSize{330, 420};
// Compared with the window's width without its frame: 700 is still wide, 699 is narrow.
constexpr int NarrowFrom = 700;
constexpr int PlacementGap = 8;

// The largest zoom up to 32 that shows the whole glyph in about 512 x 512, at least 1.
int OpeningZoom(int width, int height) {
    // The 1 in the list keeps an empty glyph from dividing by zero. A 24 x 40 glyph opens at 512 /
    // 40 = 12, an 8 x 10 one at 51 cut to 32, and one 600 high at 0 raised to 1.
    const int side = std::max({width, height, 1});
    return std::clamp(OpeningView / side, 1, LargestOpeningZoom);
}

QSpinBox* SpinBox(const QString& accessibleName, int minimum, int maximum, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setAccessibleName(accessibleName);
    // An edit happens when the number is confirmed, not at every digit: typing 10 into the
    // width must not first cut the glyph to 1 column.
    box->setKeyboardTracking(false);
    return box;
}

QPushButton* Button(const QString& text, const QString& accessibleName, const char* objectName,
                    QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

// A box's value below its range stands for glyphs that disagree, and shows as empty.
QSpinBox* AgreementBox(const QString& accessibleName, int minimum, int maximum, QWidget* parent) {
    // The range gets one more value at its lower end: the width box, made for 0 and up, starts at
    // -1, and -1 is what shows as blank.
    QSpinBox* box = SpinBox(accessibleName, minimum - 1, maximum, parent);
    // A space and not an empty string, because QSpinBox takes an empty special text as having none
    // and would show the number.
    box->setSpecialValueText(QStringLiteral(" "));
    return box;
}

bool ShowsAgreement(const QSpinBox* box) {
    return box->value() != box->minimum();
}

// The member pointer lets one function serve the width and both spacings. The list must not be
// empty, and the document must hold each glyph in it.
void ShowAgreedValue(QSpinBox* box, const FontDocument& document, const std::vector<int>& glyphs,
                     std::int32_t GlyphRecord::*value) {
    const std::int32_t first = document.Glyph(glyphs.front()).*value;
    const bool agree = std::all_of(glyphs.begin(), glyphs.end(), [&](int index) {
        return document.Glyph(index).*value == first;
    });
    box->setValue(agree ? first : box->minimum());
}

} // namespace

GlyphEditor::GlyphEditor(FontModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model) {
    // The order matters: PlaceControls and WireEvents use the widgets that CreateControls makes,
    // and connecting after the starting values are set keeps those from running the handlers.
    // Refresh then shows the state without a glyph, as index_ is still empty.
    CreateControls();
    PlaceControls();
    WireEvents();
    Refresh();
}

void GlyphEditor::CreateControls() {
    setWindowTitle(QStringLiteral("Редактор символа"));
    setObjectName(QStringLiteral("GlyphEditor"));

    glyphLabel_ = new QLabel(this);
    glyphLabel_->setObjectName(QStringLiteral("GlyphLabel"));
    zoomBox_ = SpinBox(QStringLiteral("Масштаб"), 1, MaxZoom, this);
    zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
    intensityBox_ = SpinBox(QStringLiteral("Яркость"), 0, 15, this);
    intensityBox_->setObjectName(QStringLiteral("IntensityBox"));
    // The box, swatch 15 and the canvas each start at 15 on their own, since nothing is connected
    // yet to pass the value on.
    intensityBox_->setValue(15);

    swatches_ = new QButtonGroup(this);
    swatches_->setExclusive(true);
    for (int intensity = 0; intensity < 16; ++intensity) {
        auto* swatch = new QToolButton(this);
        const int grey = GreyOfIntensity(static_cast<unsigned>(intensity));
        swatch->setObjectName(QStringLiteral("Swatch%1").arg(intensity));
        swatch->setAccessibleName(QStringLiteral("Яркость %1").arg(intensity));
        swatch->setToolTip(swatch->accessibleName());
        swatch->setCheckable(true);
        swatch->setFixedSize(20, 20);
        swatch->setStyleSheet(QStringLiteral("QToolButton { background: rgb(%1, %1, %1); border: "
                                             "1px solid gray; } QToolButton:checked { border: "
                                             "3px solid rgb(255, 96, 0); }")
                                  .arg(grey));
        // The button's id is its intensity. The click signal, SetIntensity and UseNarrowLayout all
        // rely on that.
        swatches_->addButton(swatch, intensity);
    }
    swatches_->button(15)->setChecked(true);

    canvas_ = new GlyphCanvas([this](int offset) { return GlyphAt(offset); }, this);
    canvas_->setObjectName(QStringLiteral("GlyphCanvas"));
    canvasArea_ = new QScrollArea(this);
    canvasArea_->setObjectName(QStringLiteral("CanvasArea"));
    canvasArea_->setWidget(canvas_);
    // The canvas takes its size from the glyph and the zoom, so the area must scroll over it and
    // not stretch it.
    canvasArea_->setWidgetResizable(false);
    canvasArea_->setMinimumSize(256, 256);

    widthBox_ = AgreementBox(QStringLiteral("Ширина символа"), 0, MaxGlyphWidth, this);
    widthBox_->setObjectName(QStringLiteral("WidthBox"));
    spaceLeftBox_ = AgreementBox(QStringLiteral("Пикселей слева"), -MaxSpacing, MaxSpacing, this);
    spaceLeftBox_->setObjectName(QStringLiteral("SpaceLeftBox"));
    spaceRightBox_ = AgreementBox(QStringLiteral("Пикселей справа"), -MaxSpacing, MaxSpacing, this);
    spaceRightBox_->setObjectName(QStringLiteral("SpaceRightBox"));

    shiftLeft_ = Button(QStringLiteral("←"), QStringLiteral("Сдвинуть влево"), "ShiftLeft", this);
    shiftRight_ =
        Button(QStringLiteral("→"), QStringLiteral("Сдвинуть вправо"), "ShiftRight", this);
    shiftUp_ = Button(QStringLiteral("↑"), QStringLiteral("Сдвинуть вверх"), "ShiftUp", this);
    shiftDown_ = Button(QStringLiteral("↓"), QStringLiteral("Сдвинуть вниз"), "ShiftDown", this);
    clear_ = Button(QStringLiteral("Очистить"), QStringLiteral("Очистить"), "ClearButton", this);

    baselineBox_ = new QCheckBox(QStringLiteral("&Базовая линия"), this);
    baselineBox_->setObjectName(QStringLiteral("BaselineBox"));
    neighboursBox_ = new QCheckBox(QStringLiteral("Со&седние символы"), this);
    neighboursBox_->setObjectName(QStringLiteral("NeighboursBox"));
}

void GlyphEditor::PlaceControls() {
    auto* topTools = new QHBoxLayout;
    topTools->addWidget(glyphLabel_);
    topTools->addSpacing(12);
    const auto addLabelled = [this](QHBoxLayout* row, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        // The buddy is what makes the caption's & shortcut move the focus to the field.
        // QFormLayout sets it by itself for the metrics below.
        label->setBuddy(field);
        row->addWidget(label);
        row->addWidget(field);
    };
    addLabelled(topTools, QStringLiteral("&Масштаб"), zoomBox_);
    topTools->addSpacing(12);
    addLabelled(topTools, QStringLiteral("&Яркость"), intensityBox_);
    swatchGrid_ = new QGridLayout;
    swatchGrid_->setSpacing(2);
    tools_ = new QBoxLayout(QBoxLayout::LeftToRight);
    tools_->addLayout(topTools);
    tools_->addLayout(swatchGrid_);
    tools_->setAlignment(swatchGrid_, Qt::AlignLeft);
    tools_->addStretch();

    auto* metrics = new QFormLayout;
    metrics->addRow(QStringLiteral("&Ширина символа"), widthBox_);
    metrics->addRow(QStringLiteral("Пикселей с&лева"), spaceLeftBox_);
    metrics->addRow(QStringLiteral("Пикселей с&права"), spaceRightBox_);
    auto* fields = new QVBoxLayout;
    fields->addLayout(metrics);
    fields->addWidget(baselineBox_);
    fields->addWidget(neighboursBox_);

    for (QPushButton* shift : {shiftLeft_, shiftRight_, shiftUp_, shiftDown_}) {
        shift->setFixedWidth(40);
    }
    auto* shifts = new QGridLayout;
    shifts->addWidget(shiftUp_, 0, 1);
    shifts->addWidget(shiftLeft_, 1, 0);
    shifts->addWidget(shiftRight_, 1, 2);
    shifts->addWidget(shiftDown_, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addLayout(shifts);
    buttons->setAlignment(shifts, Qt::AlignHCenter);
    buttons->addWidget(clear_);

    side_ = new QBoxLayout(QBoxLayout::TopToBottom);
    side_->addLayout(fields);
    side_->addLayout(buttons);
    side_->addStretch();

    body_ = new QBoxLayout(QBoxLayout::LeftToRight);
    body_->addWidget(canvasArea_, 1);
    body_->addLayout(side_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools_);
    layout->addLayout(body_, 1);
    // Also puts the swatches into swatchGrid_ for the first time; until this call the grid is
    // empty.
    UseNarrowLayout(false);
    resize(WideSize);
}

// The narrower layout stacks what stands side by side in the wide one.
void GlyphEditor::UseNarrowLayout(bool narrow) {
    narrow_ = narrow;
    tools_->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    body_->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    side_->setDirection(narrow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const int perRow = narrow ? 8 : 16;
    // Takes all swatches out before any is put back, so that no cell of the old arrangement stays
    // occupied while the new one is filled.
    for (QAbstractButton* swatch : swatches_->buttons()) {
        swatchGrid_->removeWidget(swatch);
    }
    for (QAbstractButton* swatch : swatches_->buttons()) {
        const int intensity = swatches_->id(swatch);
        // Swatch 11 stands in row 0, column 11 of the wide layout and in row 1, column 3 of the
        // narrow one.
        swatchGrid_->addWidget(swatch, intensity / perRow, intensity % perRow);
    }
    canvasArea_->setMinimumSize(narrow ? QSize(160, 160) : QSize(256, 256));
}

void GlyphEditor::WireEvents() {
    // A change of glyphs comes with its range and may be passed over by GlyphsChanged; a new
    // header, count or document always leads to Refresh.
    connect(&model_, &FontModel::glyphsChanged, this, &GlyphEditor::GlyphsChanged);
    connect(&model_, &FontModel::headerChanged, this, &GlyphEditor::Refresh);
    connect(&model_, &FontModel::glyphCountChanged, this, &GlyphEditor::Refresh);
    connect(&model_, &FontModel::replaced, this, &GlyphEditor::Refresh);

    connect(zoomBox_, &QSpinBox::valueChanged, canvas_, &GlyphCanvas::SetZoom);
    connect(intensityBox_, &QSpinBox::valueChanged, this, &GlyphEditor::SetIntensity);
    // The intensity box is the hub: a swatch click or a pick on the canvas sets the box, and its
    // valueChanged runs SetIntensity, which updates the canvas and the checked swatch. The circle
    // ends there, because checking a button from code sends no idClicked.
    connect(swatches_, &QButtonGroup::idClicked, intensityBox_, &QSpinBox::setValue);

    connect(canvas_, &GlyphCanvas::StrokeBegan, this, [this] {
        drawing_ = true;
        // Only noted here. The model hears of the stroke with its first pixels, which alone are
        // passed with starts true; the segments after them come with false and so belong to the
        // stroke already begun.
        strokeStarts_ = true;
    });
    connect(canvas_, &GlyphCanvas::PixelsDrawn, this,
            [this](const std::vector<PixelChange>& changes) {
                const bool starts = std::exchange(strokeStarts_, false);
                // An undo while the button is held ends the stroke in the document.
                if (!index_ || !model_.DrawPixels(*index_, changes, starts)) {
                    // The canvas has already shown the refused segment, so Refresh has to paint
                    // the document's pixels again. Clearing drawing_ lets GlyphsChanged follow the
                    // model again before the button is released.
                    canvas_->CancelStroke();
                    drawing_ = false;
                    Refresh();
                }
            });
    connect(canvas_, &GlyphCanvas::StrokeEnded, this, [this] { drawing_ = false; });
    connect(canvas_, &GlyphCanvas::IntensityPicked, intensityBox_, &QSpinBox::setValue);
    connect(canvas_, &GlyphCanvas::ZoomStepped, this,
            [this](int steps) { zoomBox_->setValue(zoomBox_->value() + steps); });

    const std::pair<QPushButton*, std::pair<ShiftDirection, const char*>> shifts[] = {
        {shiftLeft_, {ShiftDirection::Left, "сдвиг влево"}},
        {shiftRight_, {ShiftDirection::Right, "сдвиг вправо"}},
        {shiftUp_, {ShiftDirection::Up, "сдвиг вверх"}},
        {shiftDown_, {ShiftDirection::Down, "сдвиг вниз"}}};
    for (const auto& [button, shift] : shifts) {
        const auto [direction, text] = shift;
        // Both values are copied into the lambda, which outlives the local array; text still
        // points at a string literal, which lasts as long as the program.
        connect(button, &QPushButton::clicked, this, [this, direction = direction, text = text] {
            if (index_) {
                model_.ShiftGlyphs(Targets(), direction, QString::fromUtf8(text));
            }
        });
    }
    connect(baselineBox_, &QCheckBox::toggled, this, &GlyphEditor::ShowBaseline);
    // The ascent is worked out from the character map too, so a new map can move the line.
    connect(&model_, &FontModel::mapChanged, this, &GlyphEditor::ShowBaseline);
    connect(neighboursBox_, &QCheckBox::toggled, canvas_, &GlyphCanvas::SetNeighboursShown);
    connect(clear_, &QPushButton::clicked, this, [this] {
        if (index_) {
            model_.ClearGlyphs(Targets(), QStringLiteral("очистка"));
        }
    });
    connect(widthBox_, &QSpinBox::valueChanged, this, &GlyphEditor::EditWidth);
    connect(spaceLeftBox_, &QSpinBox::valueChanged, this,
            [this] { EditSpacing(true, QStringLiteral("пикселей слева")); });
    connect(spaceRightBox_, &QSpinBox::valueChanged, this,
            [this] { EditSpacing(false, QStringLiteral("пикселей справа")); });
}

void GlyphEditor::ShowGlyph(std::optional<int> index) {
    index_ = index;
    Refresh();
}

void GlyphEditor::SetSelection(std::vector<int> glyphs) {
    selection_ = std::move(glyphs);
    Refresh();
}

// With glyph 5 shown, the selection {3, 5, 9} gives all three, while {3, 9} gives only 5: an edit
// never misses the glyph on the canvas. Selected glyphs that the document no longer holds are left
// out. The result stays in ascending order.
std::vector<int> GlyphEditor::Targets() const {
    if (!index_) {
        return {};
    }
    // binary_search relies on the ascending order SetSelection asks for; an unsorted selection
    // could hide the shown glyph and narrow the edit to it alone.
    const bool shownIsSelected = std::binary_search(selection_.begin(), selection_.end(), *index_);
    if (!shownIsSelected || selection_.size() < 2) {
        return {*index_};
    }
    const FontDocument& document = model_.Document();
    std::vector<int> targets;
    std::copy_if(selection_.begin(), selection_.end(), std::back_inserter(targets),
                 [&document](int index) { return document.HoldsGlyph(index); });
    return targets;
}

void GlyphEditor::Open() {
    const FontDocument& document = model_.Document();
    if (index_ && document.HoldsGlyph(*index_)) {
        // Goes through the box, so that its number and the canvas agree. Each opening replaces the
        // zoom the user had chosen before.
        zoomBox_->setValue(
            OpeningZoom(document.Glyph(*index_).WidthPixels, document.Header().Height));
    }
    // Only the first opening places the window; later ones leave it where the user has put it.
    if (!placed_) {
        PlaceBesideParent();
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    // Gives the arrows, Space and the digits to the canvas at once, without a click on it first.
    canvas_->setFocus();
}

// First shown beside the main window, where the screen has room, so that it covers neither the
// grid nor the preview, and whole on the screen. The frame is taken as wide as the main
// window's, since a window not yet shown has none.
void GlyphEditor::PlaceBesideParent() {
    const QWidget* main = parentWidget();
    if (main == nullptr || main->screen() == nullptr) {
        return;
    }
    const QRect frame = main->frameGeometry();
    const QRect client = main->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    // FitBeside is given sizes with the frame, while resize takes them without it, so edges is
    // added before and taken off after. With edges of 4 x 32 it is asked for 904 x 672, and a
    // place of that size makes a window of 900 x 640.
    const QSize edges(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect place = FitBeside(frame, WideSize + edges, SmallestSize + edges,
                                  main->screen()->availableGeometry(), PlacementGap);
    const QSize size = place.size() - edges;
    // The layout changes before the size, since the larger minimum of the wide one could keep the
    // window from becoming as narrow as the place found.
    UseNarrowLayout(size.width() < NarrowFrom);
    resize(size);
    // For a window, move sets the corner of the frame, so the place's corner needs no correction.
    move(place.topLeft());
}

// A window made narrow or wide by hand takes the layout that suits it.
void GlyphEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rearranges only when the width crosses the limit: going from 720 to 690 switches once, and
    // from 690 to 650 does nothing.
    if ((width() < NarrowFrom) != narrow_) {
        UseNarrowLayout(!narrow_);
    }
}

// The offset may lead past either end, as -1 does from glyph 0, so the sum is checked and not just
// index_. The pointer leads into the document's own record, so it is for immediate use and must
// not be kept across a change of the document.
CanvasGlyph GlyphEditor::GlyphAt(int offset) const {
    const FontDocument& document = model_.Document();
    if (!index_ || !document.HoldsGlyph(*index_ + offset)) {
        return {};
    }
    return {&document.Glyph(*index_ + offset), document.Header().Height};
}

void GlyphEditor::ShowBaseline() {
    const FontDocument& document = model_.Document();
    if (!baselineBox_->isChecked() || !document.HasHeader()) {
        canvas_->SetBaseline(std::nullopt);
        return;
    }
    canvas_->SetBaseline(formats::DefaultAscent(document, model_.CharacterMap()));
}

// The range includes both ends. During a stroke the signals come from the window's own drawing,
// which the canvas already shows. Targets are tested as well as the shown glyph, because the boxes
// speak for all of them: with 5 shown and {5, 9} selected, a new width of 9 alone can turn the
// width box blank.
void GlyphEditor::GlyphsChanged(int first, int last) {
    if (!index_ || drawing_) {
        return;
    }
    const std::vector<int> targets = Targets();
    const bool shownChanged = *index_ >= first && *index_ <= last;
    const bool targetChanged = std::any_of(
        targets.begin(), targets.end(), [&](int index) { return index >= first && index <= last; });
    if (shownChanged || targetChanged) {
        Refresh();
    }
}

void GlyphEditor::Refresh() {
    const FontDocument& document = model_.Document();
    const bool shown = index_ && document.HoldsGlyph(*index_);
    for (QWidget* control :
         std::initializer_list<QWidget*>{canvas_, widthBox_, spaceLeftBox_, spaceRightBox_,
                                         shiftLeft_, shiftRight_, shiftUp_, shiftDown_, clear_}) {
        control->setEnabled(shown);
    }
    if (!shown) {
        glyphLabel_->setText(QStringLiteral("Символ не выбран"));
        // Called without a glyph too, so that the canvas drops the picture of the last one. The
        // boxes keep their old numbers but are disabled.
        canvas_->GlyphChanged();
        return;
    }
    glyphLabel_->setText(QStringLiteral("Символ %1").arg(*index_ + 1));
    canvas_->GlyphChanged();
    if (baselineBox_->isChecked()) {
        ShowBaseline();
    }
    // The blockers hold until the function returns. Without them, setting a box would run
    // EditWidth or EditSpacing, which would write to the model and call Refresh from within
    // itself.
    const QSignalBlocker widthBlocker(widthBox_);
    const QSignalBlocker leftBlocker(spaceLeftBox_);
    const QSignalBlocker rightBlocker(spaceRightBox_);
    // Not empty here, as ShowAgreedValue requires: the document holds the shown glyph, and that
    // glyph is among the targets.
    const std::vector<int> targets = Targets();
    ShowAgreedValue(widthBox_, document, targets, &GlyphRecord::WidthPixels);
    ShowAgreedValue(spaceLeftBox_, document, targets, &GlyphRecord::SpaceLeft);
    ShowAgreedValue(spaceRightBox_, document, targets, &GlyphRecord::SpaceRight);
}

void GlyphEditor::SetIntensity(int intensity) {
    canvas_->SetIntensity(static_cast<std::uint8_t>(intensity));
    if (QAbstractButton* swatch = swatches_->button(intensity)) {
        // The group is exclusive, so checking this swatch unchecks the one before.
        swatch->setChecked(true);
    }
}

void GlyphEditor::EditWidth(int width) {
    // Stepping down from 0 reaches the blank value -1, which is no width: the model is not called,
    // and Refresh puts back what the glyphs have.
    if (index_ && ShowsAgreement(widthBox_)) {
        model_.SetGlyphWidth(Targets(), width);
    }
    Refresh();
}

void GlyphEditor::EditSpacing(bool left, const QString& text) {
    QSpinBox* box = left ? spaceLeftBox_ : spaceRightBox_;
    if (index_ && ShowsAgreement(box)) {
        const std::int32_t value = box->value();
        // Only the side whose box changed carries a value. The other is passed as nullopt and its
        // box is not read, since it may be blank and hold a number that no glyph has.
        model_.SetSpacing(Targets(), left ? std::optional(value) : std::nullopt,
                          left ? std::nullopt : std::optional(value), text);
    }
    Refresh();
}

} // namespace zarnik::ui
