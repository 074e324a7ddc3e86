#pragma once

#include "Questions.hpp"

namespace zarnik::ui {

// Asks in a modal box with the buttons "Да" and "Нет", over the active window.
class QtQuestions final : public Questions {
public:
    bool AskYesNo(const QString& text, const QString& caption) override;
};

} // namespace zarnik::ui
