#pragma once

#include <QLabel>
#include <QStatusBar>

#include <initializer_list>
#include <vector>

namespace zarnik::ui {

// A status bar of text panels of fixed widths, left to right, with a size grip at its end.
class PanelStatusBar final : public QStatusBar {
public:
    PanelStatusBar(std::initializer_list<int> panelWidths, QWidget* parent);

    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);

private:
    std::vector<QLabel*> panels_;
};

} // namespace zarnik::ui
