#pragma once

#include <QString>

namespace zarnik::ui {

// How the window asks the user a question that has a yes and a no: a modal box in the program,
// scripted answers in tests.
class Questions {
public:
    virtual ~Questions() = default;
    virtual bool AskYesNo(const QString& text, const QString& caption) = 0;
};

} // namespace zarnik::ui
