/*
 * Lays out an edit together with its caption, both children of the same parent and so in the same
 * coordinates.
 */
#include "LabeledEdit.hpp"

namespace zarnik::ui {

namespace {
constexpr int LabelGap = 3;
}

LabeledEdit::LabeledEdit(const QString& caption, QWidget* parent)
    : QLineEdit(parent), editLabel_(new QLabel(caption, parent)) {
    editLabel_->setBuddy(this);
}

void LabeledEdit::Place(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    // With top 100 and a label 15 high, the label starts at 100 - 3 - 15 = 82.
    const QSize labelSize = editLabel_->sizeHint();
    editLabel_->setGeometry(left, top - LabelGap - labelSize.height(), labelSize.width(),
                            labelSize.height());
}

} // namespace zarnik::ui
