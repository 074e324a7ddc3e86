/*
 * Shows a caption as a raised, button-coloured panel and signals a left double-click on it.
 */
#include "CopyPanel.hpp"

#include <QMouseEvent>

namespace zarnik::ui {

CopyPanel::CopyPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

// Accepted whichever button it was, so that the event does not go on to the parent widget.
void CopyPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit DoubleClicked();
    }
    event->accept();
}

} // namespace zarnik::ui
