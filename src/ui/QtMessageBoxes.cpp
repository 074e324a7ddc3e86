/*
 * Builds a box for each message and waits in exec until the user closes it.
 */
#include "QtMessageBoxes.hpp"

#include <QApplication>

namespace zarnik::ui {

void QtMessageBoxes::ShowMessage(const std::string& text, const std::string& caption) {
    QMessageBox box(icon_, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace zarnik::ui
