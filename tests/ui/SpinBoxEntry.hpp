#pragma once

#include <QSpinBox>
#include <QString>
#include <QTest>

namespace zarnik::testing {

// Sets a spin box as a user does: types the number and confirms it.
inline void EnterValue(QSpinBox* box, int value) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace zarnik::testing
