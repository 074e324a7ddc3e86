#pragma once

#include "FileDialogs.hpp"

#include <deque>

namespace zarnik::testing {

// Answers each dialog with the next scripted name; nothing scripted (or std::nullopt) is Cancel.
class ScriptedFileDialogs final : public ui::FileDialogs {
public:
    std::optional<QString> AskOpenFileName(QWidget& /*parent*/) override {
        ++openAsked;
        return Next(openAnswers);
    }
    std::optional<QString> AskSaveFileName(QWidget& /*parent*/) override {
        ++saveAsked;
        return Next(saveAnswers);
    }

    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    int openAsked = 0;
    int saveAsked = 0;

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
