#pragma once

#include "FontTypes.hpp"

#include <QDialog>

class QSpinBox;

namespace zarnik::ui {

// The dialog "Свойства шрифта": the header's Height, Width, A, B and C.
class FontPropertiesDialog final : public QDialog {
public:
    explicit FontPropertiesDialog(QWidget* parent);

    void SetHeader(const FontHeader& header);
    FontHeader Header() const;

private:
    QSpinBox* height_;
    QSpinBox* width_;
    QSpinBox* a_;
    QSpinBox* b_;
    QSpinBox* c_;
};

} // namespace zarnik::ui
