#pragma once

#include "CharacterMap.hpp"
#include "FontChooser.hpp"
#include "FontDrawing.hpp"
#include "FontTypes.hpp"

#include <QDialog>
#include <QFont>
#include <QImage>

#include <optional>
#include <string>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QSpinBox;

namespace zarnik::ui {

class NewFontPreview;
class CharacterMapField;

// A font made in memory, as zarnik-fnt new makes it.
struct NewFont {
    FontHeader header;
    std::vector<GlyphRecord> glyphs;
};

// The dialog "Новый шрифт": a family and style (through the font chooser), the height in pixels,
// the characters (a character map, as zarnik-fnt new --chars takes it), drawn at an exact line
// height, or with the line or the ink of the characters fitted into the height, with the size
// chosen and the cell placement as zarnik-fnt new reports them, and a live preview of every glyph
// at 1:1 and magnified that scrolls. OK is offered only while the choice makes a font; what is
// wrong shows beneath. The dialog never grows past its screen.
class NewFontDialog final : public QDialog {
    Q_OBJECT

public:
    NewFontDialog(FontChooser& fonts, QWidget* parent);

    using Progress = DrawingProgress;

    // The font of the current choice, every glyph drawn; none while the choice makes no font or
    // when progress stopped it.
    std::optional<NewFont> MakeFont(const Progress& progress = {}) const;

    // Makes the dialog "Заполнить из шрифта" for a loaded font: its height fixed, and the glyph
    // number (1 to glyphCount) from which the characters replace the font's glyphs.
    void SetFillMode(std::int32_t height, int glyphCount);
    // The glyph number the characters replace from; 1 for a new font.
    int FirstGlyph() const;
    // The map of "Символы", which a new font keeps; none while it is refused.
    const std::optional<charmap::CharacterMap>& Map() const;

    // What is wrong with the current choice, empty when nothing is.
    QString Problem() const;
    // Every glyph side by side, each pixel its preview grey; null while the choice makes no font.
    QImage Preview() const;

    // How much the second preview is magnified.
    static constexpr int Magnification = 4;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChooseFamily();
    void Refresh();
    // The characters of the current choice, or the problem with them.
    std::vector<char32_t> Characters(QString& problem) const;
    // The drawing of the current choice and its characters, or the problem with them.
    std::optional<FontDrawing> Drawing(std::vector<char32_t>& characters, QString& problem) const;

    FontChooser& fonts_;
    QFont font_;
    QLineEdit* fontField_;
    QSpinBox* heightBox_;
    QSpinBox* firstGlyphBox_;
    QLabel* firstGlyphLabel_;
    int fillGlyphCount_ = 0;
    CharacterMapField* charactersField_;
    QRadioButton* exactButton_;
    QRadioButton* fitButton_;
    QRadioButton* fitInkButton_;
    QLabel* sizeLabel_;
    QLabel* problemLabel_;
    NewFontPreview* previewOneToOne_;
    NewFontPreview* previewMagnified_;
    QScrollArea* previewArea_;
    QDialogButtonBox* buttons_;
    QString problem_;
};

} // namespace zarnik::ui
