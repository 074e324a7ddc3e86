#pragma once

#include <QWidget>

#include <optional>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QResizeEvent;
class QScrollArea;
class QSpinBox;

namespace zarnik::ui {

class FontModel;
class GlyphCanvas;
struct CanvasGlyph;

// The glyph editor window: one glyph's pixels on a magnified canvas to draw on in the sixteen
// greys, its width and spacing, and buttons that shift or clear its image. It shows the glyph
// the main window shows and follows every change of the document; every change it makes is an
// edit of the FontModel, so one step on the undo stack. When several glyphs are selected with
// the shown one, the width, the spacing, the shifts and the clearing apply to all of them at
// once, and a box shows a value only when all of them agree. It opens beside the main window at
// the size the screen leaves there, in a narrower layout (the swatches in two rows, the metrics
// under the canvas) where the room is narrow.
class GlyphEditor final : public QWidget {
    Q_OBJECT

public:
    GlyphEditor(FontModel& model, QWidget* parent);

    // The glyph to show, or none.
    void ShowGlyph(std::optional<int> index);
    // The glyphs selected with it, in ascending order.
    void SetSelection(std::vector<int> glyphs);
    std::optional<int> GlyphIndex() const { return index_; }
    // Shows the window in front, at the zoom that shows the whole glyph in about 512 x 512.
    void Open();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void PlaceControls();
    void WireEvents();

    void PlaceBesideParent();
    void UseNarrowLayout(bool narrow);
    CanvasGlyph GlyphAt(int offset) const;
    void ShowBaseline();
    void Refresh();
    void GlyphsChanged(int first, int last);
    // The glyphs an edit applies to: the selection when it holds the shown glyph and others.
    std::vector<int> Targets() const;
    void SetIntensity(int intensity);
    void EditWidth(int width);
    // The spacing of the box that changed.
    void EditSpacing(bool left, const QString& text);

    FontModel& model_;
    std::optional<int> index_;
    std::vector<int> selection_;
    // While the mouse draws a stroke, the canvas already shows what it drew.
    bool drawing_ = false;
    bool strokeStarts_ = false;
    bool placed_ = false;
    bool narrow_ = false;

    QLabel* glyphLabel_ = nullptr;
    QSpinBox* zoomBox_ = nullptr;
    QSpinBox* intensityBox_ = nullptr;
    QButtonGroup* swatches_ = nullptr;
    QBoxLayout* tools_ = nullptr;
    QGridLayout* swatchGrid_ = nullptr;
    QBoxLayout* body_ = nullptr;
    QBoxLayout* side_ = nullptr;
    QCheckBox* baselineBox_ = nullptr;
    QCheckBox* neighboursBox_ = nullptr;
    QScrollArea* canvasArea_ = nullptr;
    GlyphCanvas* canvas_ = nullptr;
    QSpinBox* widthBox_ = nullptr;
    QSpinBox* spaceLeftBox_ = nullptr;
    QSpinBox* spaceRightBox_ = nullptr;
    QPushButton* shiftLeft_ = nullptr;
    QPushButton* shiftRight_ = nullptr;
    QPushButton* shiftUp_ = nullptr;
    QPushButton* shiftDown_ = nullptr;
    QPushButton* clear_ = nullptr;
};

} // namespace zarnik::ui
