/*
 * Asks with a box built for each question and waits for the answer. Enter answers yes by default;
 * closing the box counts as no.
 */
#include "QtQuestions.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace zarnik::ui {

bool QtQuestions::AskYesNo(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

} // namespace zarnik::ui
