/*
 * Shows a font's header as five spin boxes with a checkbox for the row edge, and hands the values
 * back. The constructor builds the controls, SetHeader loads a header and bounds the height, and
 * Header and Edge read what the controls hold when called, whether or not the dialog was accepted.
 */
#include "FontPropertiesDialog.hpp"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace zarnik::ui {

namespace {

// Heights beyond this are offered only to a font that already has one.
constexpr int UsualLargestHeight = 4096;

// The full int range replaces QSpinBox's default of 0 to 99, which would silently clamp a larger
// or negative value on setValue.
QSpinBox* ValueBox(const char* objectName, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return box;
}

} // namespace

FontPropertiesDialog::FontPropertiesDialog(QWidget* parent)
    : QDialog(parent), height_(ValueBox("HeightBox", this)), width_(ValueBox("WidthBox", this)),
      a_(ValueBox("ABox", this)), b_(ValueBox("BBox", this)), c_(ValueBox("CBox", this)),
      atTop_(new QCheckBox(QStringLiteral("Строки добавлять и убирать &сверху"), this)) {
    atTop_->setObjectName(QStringLiteral("TopRowsBox"));
    setObjectName(QStringLiteral("FontPropertiesDialog"));
    setWindowTitle(QStringLiteral("Свойства шрифта"));
    height_->setRange(0, UsualLargestHeight);

    auto* form = new QFormLayout;
    const std::pair<const char*, QSpinBox*> rows[] = {
        {"&Высота шрифта", height_}, {"&Ширина", width_}, {"&A", a_}, {"&B", b_}, {"&C", c_}};
    for (const auto& [caption, box] : rows) {
        form->addRow(QString::fromUtf8(caption), box);
        // The ampersand marks the label's keyboard shortcut and is no part of the spoken name.
        box->setAccessibleName(QString::fromUtf8(caption).remove(QLatin1Char('&')));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(atTop_);
    layout->addWidget(buttons);
}

void FontPropertiesDialog::SetHeader(const FontHeader& header, std::int32_t largestHeight) {
    // The maximum goes first, as setValue clamps to it: with a limit of 10000 a height of 5000
    // gives a maximum of 5000, a height of 16 gives 4096.
    height_->setMaximum(std::min(std::max(UsualLargestHeight, header.Height), largestHeight));
    height_->setValue(header.Height);
    width_->setValue(header.Width);
    a_->setValue(header.A);
    b_->setValue(header.B);
    c_->setValue(header.C);
}

RowEdge FontPropertiesDialog::Edge() const {
    return atTop_->isChecked() ? RowEdge::Top : RowEdge::Bottom;
}

FontHeader FontPropertiesDialog::Header() const {
    return {height_->value(), width_->value(), a_->value(), b_->value(), c_->value()};
}

} // namespace zarnik::ui
