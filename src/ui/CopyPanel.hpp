#pragma once

#include <QLabel>

namespace zarnik::ui {

// The raised panel with the caption "Копировать" that a double-click turns the test symbol into
// the current glyph through.
class CopyPanel final : public QLabel {
    Q_OBJECT

public:
    CopyPanel(const QString& caption, QWidget* parent);

signals:
    void DoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace zarnik::ui
