#pragma once

#include <QLabel>
#include <QLineEdit>

namespace zarnik::ui {

// A one-line edit with its caption label standing above it. The label is the edit's buddy, so
// assistive technology announces the edit by its caption.
class LabeledEdit final : public QLineEdit {
public:
    LabeledEdit(const QString& caption, QWidget* parent);

    QLabel* EditLabel() const { return editLabel_; }

    // Places the edit box; the label keeps the same left edge, as large as its text, its bottom
    // edge 3 pixels above the box.
    void Place(int left, int top, int width, int height);

private:
    QLabel* editLabel_;
};

} // namespace zarnik::ui
