#pragma once

#include <QWidget>

#include <optional>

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

class DocumentEditor;
class GlyphCanvas;
struct CanvasGlyph;

// The glyph editor window: one glyph's pixels on a magnified canvas to draw on in the sixteen
// greys, its width and spacing, and buttons that shift or clear its image. It shows the glyph
// the main window shows and follows every change of the document; every change it makes is an
// edit of the DocumentEditor, so one step on the undo stack. It opens beside the main window at
// the size the screen leaves there, in a narrower layout (the swatches in two rows, the metrics
// under the canvas) where the room is narrow.
class GlyphEditor final : public QWidget {
    Q_OBJECT

public:
    GlyphEditor(DocumentEditor& editor, QWidget* parent);

    // The glyph to show, or none.
    void ShowGlyph(std::optional<int> index);
    std::optional<int> GlyphIndex() const { return index_; }
    // Shows the window in front, at the zoom that shows the whole glyph in about 512 x 512.
    void Open();
    bool NarrowLayout() const { return narrow_; }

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
    void GlyphChanged(int index);
    void SetIntensity(int intensity);
    void EditWidth(int width);
    // The spacing as the two boxes show it.
    void EditSpacing(const QString& text);

    DocumentEditor& editor_;
    std::optional<int> index_;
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
