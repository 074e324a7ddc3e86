#include "PanelStatusBar.hpp"

#include <cstddef>

namespace zarnik::ui {

PanelStatusBar::PanelStatusBar(std::initializer_list<int> panelWidths, QWidget* parent)
    : QStatusBar(parent) {
    for (const int width : panelWidths) {
        auto* panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(width);
        addWidget(panel);
        panels_.push_back(panel);
    }
}

QString PanelStatusBar::PanelText(int panel) const {
    return panels_.at(static_cast<std::size_t>(panel))->text();
}

void PanelStatusBar::SetPanelText(int panel, const QString& text) {
    panels_.at(static_cast<std::size_t>(panel))->setText(text);
}

} // namespace zarnik::ui
