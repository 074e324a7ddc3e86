#pragma once

#include "MessageSink.hpp"

#include <QMessageBox>

namespace zarnik::ui {

// Shows each message in a modal box with one OK button, over the active window.
class QtMessageBoxes final : public MessageSink {
public:
    explicit QtMessageBoxes(QMessageBox::Icon icon = QMessageBox::NoIcon) : icon_(icon) {}

    void ShowMessage(const std::string& text, const std::string& caption) override;

private:
    QMessageBox::Icon icon_;
};

} // namespace zarnik::ui
