#include "QtFontChooser.hpp"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QPushButton>

#include <cmath>

namespace zarnik::ui {

namespace {

// The dialog lists installed families and point sizes: a family that is not installed is shown
// as the one that stands in for it, and a size in pixels as its points on this screen.
QFont AsTheDialogShowsIt(const QFont& font, const QWidget& parent) {
    QFont shown = font;
    shown.setFamily(QFontInfo(font).family());
    if (font.pointSize() <= 0) {
        shown.setPointSize(
            static_cast<int>(std::lround(font.pixelSize() * 72.0 / parent.logicalDpiY())));
    }
    return shown;
}

} // namespace

std::optional<QFont> QtFontChooser::ChooseFont(QWidget& parent, const QFont& start,
                                               const std::function<void(const QFont&)>& apply) {
    QFontDialog dialog(AsTheDialogShowsIt(start, parent), &parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* applyButton = buttons->addButton(QDialogButtonBox::Apply);
        applyButton->setText(QStringLiteral("Применить"));
        QObject::connect(applyButton, &QPushButton::clicked, &dialog,
                         [&dialog, &apply] { apply(dialog.currentFont()); });
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.selectedFont();
}

} // namespace zarnik::ui
