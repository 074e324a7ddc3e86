/*
 * Keeps one PathLabel for each design entry, under the same index, and fixes its width from its
 * current font. Widths are worked out at construction and again when the font changes; texts go
 * straight to the labels.
 */
#include "PanelStatusBar.hpp"

#include "PathLabel.hpp"

#include <QEvent>

#include <algorithm>
#include <cstddef>

namespace zarnik::ui {

PanelStatusBar::PanelStatusBar(std::initializer_list<Panel> panels, QWidget* parent)
    : QStatusBar(parent), design_(panels) {
    for (std::size_t i = 0; i < design_.size(); ++i) {
        auto* panel = new PathLabel(QString(), this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        addWidget(panel);
        panels_.push_back(panel);
    }
    FitPanels();
}

// Gives the whole text, even where the label shows it shortened. An index out of range, a negative
// one included, throws std::out_of_range.
QString PanelStatusBar::PanelText(int panel) const {
    return panels_.at(static_cast<std::size_t>(panel))->Path();
}

void PanelStatusBar::SetPanelText(int panel, const QString& text) {
    panels_.at(static_cast<std::size_t>(panel))->SetPath(text);
}

void PanelStatusBar::changeEvent(QEvent* event) {
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitPanels();
    }
}

void PanelStatusBar::FitPanels() {
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        PathLabel& panel = *panels_[i];
        const QMargins margins = panel.contentsMargins();
        const int needed = panel.fontMetrics().horizontalAdvance(design_[i].widestText) +
                           margins.left() + margins.right() + 2 * panel.margin() +
                           panel.fontMetrics().horizontalAdvance(QLatin1Char(' '));
        // A design width of 50 whose widest text needs 62 gives 62.
        panel.setFixedWidth(std::max(design_[i].width, needed));
    }
}

} // namespace zarnik::ui
