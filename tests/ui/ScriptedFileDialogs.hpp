#pragma once

#include "FileDialogs.hpp"

#include <deque>

namespace zarnik::testing {

// Answers each dialog with the next scripted name; nothing scripted (or std::nullopt) is Cancel.
class ScriptedFileDialogs final : public ui::FileDialogs {
public:
    std::optional<QString> AskOpenFileName(QWidget& /*parent*/, const QString& suggested) override {
        ++openAsked;
        openSuggested = suggested;
        return Next(openAnswers);
    }
    std::optional<QString> AskSaveFileName(QWidget& /*parent*/, const QString& suggested) override {
        ++saveAsked;
        saveSuggested = suggested;
        return Next(saveAnswers);
    }

    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    int openAsked = 0;
    int saveAsked = 0;
    // What the window suggested when it last asked.
    QString openSuggested;
    QString saveSuggested;

private:
    static std::optional<QString> Next(std::deque<std::optional<QString>>& answers) {
        if (answers.empty()) {
            return std::nullopt;
        }
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace zarnik::testing
