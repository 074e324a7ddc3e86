#pragma once

#include <QDialogButtonBox>
#include <QLatin1String>
#include <QPushButton>
#include <QWidget>
#include <QtGlobal>

namespace zarnik::testing {

// The dialog's control of that object name; a test without it cannot go on.
template <typename Control> Control& Find(const QWidget& dialog, const char* name) {
    auto* control = dialog.findChild<Control*>(QLatin1String(name));
    if (control == nullptr) {
        qFatal("no control named %s", name);
    }
    return *control;
}

inline bool OkEnabled(const QWidget& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
}

} // namespace zarnik::testing
