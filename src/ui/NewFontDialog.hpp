#pragma once

#include "CharacterMap.hpp"
#include "FontChooser.hpp"
#include "FontTypes.hpp"

#include <QDialog>
#include <QFont>
#include <QImage>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace zarnik::ui {

class CharacterMapField;

// A font made in memory, as zarnik-fnt new makes it.
struct NewFont {
    FontHeader header;
    std::vector<GlyphRecord> glyphs;
};

// The dialog "Новый шрифт": a family and style (through the font chooser), the height in pixels,
// the characters (a character map, as zarnik-fnt new --chars takes it), drawn at
// an exact line height or fitted into the height, with a live preview of the first glyphs at
// 1:1 and magnified. OK is offered only while the choice makes a font; what is wrong shows
// beneath.
class NewFontDialog final : public QDialog {
    Q_OBJECT

public:
    NewFontDialog(FontChooser& fonts, QWidget* parent);

    // After each glyph drawn: the glyphs drawn and their number; false stops the drawing.
    using Progress = std::function<bool(int drawn, int total)>;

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

    // The family of the current choice.
    QString Family() const { return font_.family(); }
    // What is wrong with the current choice, empty when nothing is.
    QString Problem() const;
    // The first glyphs side by side, each pixel its preview grey.
    const QImage& Preview() const { return preview_; }

    // How many glyphs the preview shows at most, and how much it is magnified.
    static constexpr int PreviewGlyphs = 8;
    static constexpr int Magnification = 4;

private:
    void ChooseFamily();
    void Refresh();
    // The characters of the current choice, or the problem with them.
    std::vector<char32_t> Characters(QString& problem) const;
    std::optional<NewFont> Draw(std::size_t count, QString& problem,
                                const Progress& progress = {}) const;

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
    QLabel* problemLabel_;
    QLabel* previewOneToOne_;
    QLabel* previewMagnified_;
    QDialogButtonBox* buttons_;
    QString problem_;
    QImage preview_;
};

} // namespace zarnik::ui
