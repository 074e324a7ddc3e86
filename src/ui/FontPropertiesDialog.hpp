#pragma once

#include "FontDocument.hpp"

#include <QDialog>

#include "CharacterMap.hpp"

#include <optional>
#include <string>

class QCheckBox;
class QDialogButtonBox;
class QSpinBox;

namespace zarnik::ui {

class CharacterMapField;

// The dialog "Свойства шрифта": the header's Height, Width, A, B and C, and whether a change of
// height adds or removes rows at the top of every glyph (the font moving down or up) rather than
// at the bottom; and "Символы шрифта", the character of each glyph. OK is offered while the map
// is taken.
class FontPropertiesDialog final : public QDialog {
public:
    explicit FontPropertiesDialog(QWidget* parent);

    // Heights up to largestHeight are offered.
    void SetHeader(const FontHeader& header, std::int32_t largestHeight);
    FontHeader Header() const;
    RowEdge Edge() const;
    void SetMapText(const std::string& text);
    // None while the map shown is refused.
    const std::optional<charmap::CharacterMap>& Map() const;

private:
    QSpinBox* height_;
    QSpinBox* width_;
    QSpinBox* a_;
    QSpinBox* b_;
    QSpinBox* c_;
    QCheckBox* atTop_;
    CharacterMapField* map_;
};

} // namespace zarnik::ui
