/*
 * Shows a sample text set in the model's font, once at its real size and once magnified. Each
 * change of a field or of the model leads to Refresh, which lays the line out, draws it into
 * picture_ and gives both labels their pixmaps. Sizes taken from the font are limited before the
 * image is made, and the drawing functions clip to that image, so glyph positions need not lie
 * inside it. Refresh does nothing while the window is hidden; showing the window catches up.
 */
#include "SampleTextWindow.hpp"

#include "FontModel.hpp"
#include "GlyphPixels.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zarnik::ui {

namespace {

// A line longer than this is cut: no display is wider, and a damaged font must not make the
// window allocate without bound.
constexpr int LargestLineWidth = 8192;
constexpr int LargestLineHeight = 1024;
// The magnified line is shown smaller than asked rather than grow beyond this.
constexpr double LargestMagnifiedPixels = 16.0 * 1024 * 1024;
constexpr int MissingBoxGrey = 128;

QLabel* PictureLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The same black as the picture's background, so that the picture's edge does not show inside
    // a larger label.
    label->setStyleSheet(QStringLiteral("background: black;"));
    return label;
}

// The scroll area takes ownership of the label. Being resizable, it stretches a small label to
// fill the view and scrolls one whose picture is larger.
QScrollArea* Scrolling(QLabel* label, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidget(label);
    area->setWidgetResizable(true);
    return area;
}

void DrawGlyph(QImage& picture, const GlyphRecord& glyph, std::int32_t height, int left) {
    // The font's height may exceed that of the picture, which is limited, so the rows are cut
    // here; columns are checked pixel by pixel below.
    const std::int32_t rows = std::min(GlyphDataRows(glyph, height), picture.height());
    const std::int32_t columns = GlyphDataColumns(glyph);
    for (std::int32_t y = 0; y < rows; ++y) {
        // The picture is in Format_RGB32, whose pixels are QRgb values, so a scan line can be
        // written through this pointer.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (std::int32_t x = 0; x < columns; ++x) {
            const int at = left + x;
            // A glyph can begin left of the picture or run past a line that was cut, and only its
            // columns inside are drawn.
            if (at < 0 || at >= picture.width()) {
                continue;
            }
            // Where negative spacing makes glyphs overlap, the brighter pixel shows.
            const int grey = std::max(17 * GlyphPixel(glyph, x, y), qRed(line[at]));
            // A pixel value of 15 gives 17 * 15 = 255, full white. Reading back red alone is
            // enough, since the picture holds only greys.
            line[at] = qRgb(grey, grey, grey);
        }
    }
}

// Draws only the outline, over the full height of the picture.
void DrawMissingBox(QImage& picture, int left, int width) {
    const QRgb grey = qRgb(MissingBoxGrey, MissingBoxGrey, MissingBoxGrey);
    const int bottom = picture.height() - 1;
    const auto set = [&picture, grey](int x, int y) {
        // A box may lie partly or wholly beyond a cut line, and setPixel must not be called with a
        // place outside the image.
        if (picture.rect().contains(x, y)) {
            picture.setPixel(x, y, grey);
        }
    };
    for (int x = left; x < left + width; ++x) {
        set(x, 0);
        set(x, bottom);
    }
    for (int y = 0; y <= bottom; ++y) {
        set(left, y);
        set(left + width - 1, y);
    }
}

} // namespace

// The Qt::Window flag makes this a window of its own even when it has a parent. The model is kept
// by reference and has to outlive it.
SampleTextWindow::SampleTextWindow(const FontModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), text_(new QLineEdit(this)),
      codes_(new QComboBox(this)), first_(new QSpinBox(this)), zoom_(new QSpinBox(this)),
      oneToOne_(PictureLabel(QStringLiteral("SampleOneToOne"), this)),
      magnified_(PictureLabel(QStringLiteral("SampleMagnified"), this)) {
    setObjectName(QStringLiteral("SampleTextWindow"));
    setWindowTitle(QStringLiteral("Образец текста"));
    text_->setObjectName(QStringLiteral("SampleText"));
    text_->setText(QStringLiteral("Привет, мир! Hello, world! 0123456789"));
    codes_->setObjectName(QStringLiteral("SampleCodes"));
    codes_->addItems({QStringLiteral("Кодовая страница 1251"), QStringLiteral("Unicode")});
    first_->setObjectName(QStringLiteral("SampleFirstCode"));
    first_->setDisplayIntegerBase(16);
    first_->setPrefix(QStringLiteral("0x"));
    // The range fits code page 1251, the first entry of the list; the handler of codes_ changes it
    // together with the choice.
    first_->setRange(0, 0xFF);
    first_->setValue(0x20);
    zoom_->setObjectName(QStringLiteral("SampleZoom"));
    zoom_->setRange(1, 16);
    zoom_->setValue(3);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Текст"), text_);
    form->addRow(QStringLiteral("&Коды символов"), codes_);
    form->addRow(QStringLiteral("&Символ 1 имеет код"), first_);
    form->addRow(QStringLiteral("&Масштаб"), zoom_);
    // Runs after the rows are added, because addRow creates the labels that labelForField finds.
    // The shortcut mark is taken out, so "&Текст" gives the accessible name "Текст".
    for (QWidget* field : std::initializer_list<QWidget*>{text_, codes_, first_, zoom_}) {
        field->setAccessibleName(
            qobject_cast<QLabel*>(form->labelForField(field))->text().remove(QLatin1Char('&')));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Scrolling(oneToOne_, this), 1);
    layout->addWidget(Scrolling(magnified_, this), 3);
    resize(720, 420);

    // Connected after the fields have their first values, so that filling them in does not call
    // Refresh.
    connect(text_, &QLineEdit::textChanged, this, &SampleTextWindow::Refresh);
    connect(codes_, &QComboBox::currentIndexChanged, this, [this](int codes) {
        // A byte of the code page, or any code point.
        first_->setMaximum(codes == 0 ? 0xFF : 0x10FFFF);
        // Needed even though first_ has its own connection: a new maximum changes the value only
        // when that lies above it. Going back from Unicode with 0x410 gives 0xFF, while 0x20 stays
        // and sends no signal.
        Refresh();
    });
    connect(first_, &QSpinBox::valueChanged, this, &SampleTextWindow::Refresh);
    connect(zoom_, &QSpinBox::valueChanged, this, &SampleTextWindow::Refresh);
    connect(&model_, &FontModel::glyphsChanged, this, &SampleTextWindow::Refresh);
    connect(&model_, &FontModel::headerChanged, this, &SampleTextWindow::Refresh);
    connect(&model_, &FontModel::glyphCountChanged, this, &SampleTextWindow::Refresh);
    connect(&model_, &FontModel::replaced, this, &SampleTextWindow::Refresh);
}

// The font's own character map is not among the choices here, so the map pointer keeps its null
// default.
GlyphMapping SampleTextWindow::Mapping() const {
    return {codes_->currentIndex() == 0 ? GlyphMapping::Codes::CodePage1251
                                        : GlyphMapping::Codes::Unicode,
            static_cast<std::uint32_t>(first_->value())};
}

void SampleTextWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}

void SampleTextWindow::Refresh() {
    if (!isVisible()) {
        return;
    }
    const FontDocument& document = model_.Document();
    const std::u32string text = text_->text().toStdU32String();
    const SampleLine line = LayOutSample(document, text, Mapping());
    const std::int32_t height =
        std::clamp(document.HasHeader() ? document.Header().Height : 0, 0, LargestLineHeight);
    // The layout starts both edges at 0 and only moves them apart, so an empty text gives width 0.
    const int width = std::clamp(line.right - line.left, 0, LargestLineWidth);
    if (width == 0 || height == 0) {
        // A null image stands for nothing to show, and it empties both labels below.
        picture_ = QImage();
    } else {
        picture_ = QImage(width, height, QImage::Format_RGB32);
        picture_.fill(Qt::black);
        for (const PlacedGlyph& placed : line.glyphs) {
            // Shifts the line so that its leftmost column becomes column 0: with line.left at -2,
            // a glyph at -2 is drawn at 0 and one at 5 is drawn at 7.
            const int left = placed.x - line.left;
            if (placed.index) {
                // Reached only with a height above 0, which implies that the document has a
                // header.
                DrawGlyph(picture_, document.Glyph(*placed.index), document.Header().Height, left);
            } else {
                DrawMissingBox(picture_, left, line.missingBoxWidth);
            }
        }
    }
    oneToOne_->setPixmap(QPixmap::fromImage(picture_));
    if (picture_.isNull()) {
        magnified_->setPixmap(QPixmap());
        return;
    }
    // A picture of 400 by 20 would allow a factor of 45, so the user's choice holds. At the
    // largest size, 8192 by 1024, the root is about 1.4 and the factor becomes 1 whatever was
    // asked.
    const int zoom = std::clamp(static_cast<int>(std::sqrt(LargestMagnifiedPixels /
                                                           (picture_.width() * picture_.height()))),
                                1, zoom_->value());
    // The fast transformation repeats pixels without smoothing, so each font pixel shows as a
    // sharp square.
    magnified_->setPixmap(QPixmap::fromImage(
        picture_.scaled(picture_.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

} // namespace zarnik::ui
