#pragma once

#include "FontDocument.hpp"

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace zarnik::ui {

// The dialog "Свойства шрифта": the header's Height, Width, A, B and C, and whether a change of
// height adds or removes rows at the top of every glyph (the font moving down or up) rather than
// at the bottom.
class FontPropertiesDialog final : public QDialog {
public:
    explicit FontPropertiesDialog(QWidget* parent);

    // Heights up to largestHeight are offered.
    void SetHeader(const FontHeader& header, std::int32_t largestHeight);
    FontHeader Header() const;
    RowEdge Edge() const;

private:
    QSpinBox* height_;
    QSpinBox* width_;
    QSpinBox* a_;
    QSpinBox* b_;
    QSpinBox* c_;
    QCheckBox* atTop_;
};

} // namespace zarnik::ui
