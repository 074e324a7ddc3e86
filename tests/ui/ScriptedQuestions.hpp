#pragma once

#include "Questions.hpp"

#include <QStringList>

#include <deque>
#include <functional>

namespace zarnik::testing {

// Answers each question with the next scripted answer, no when nothing is scripted, and records
// what was asked.
class ScriptedQuestions final : public ui::Questions {
public:
    bool AskYesNo(const QString& text, const QString& caption) override {
        asked << text;
        captions << caption;
        if (whileAsking) {
            whileAsking();
        }
        if (answers.empty()) {
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<bool> answers;
    // Runs while the question is on the screen, before it is answered.
    std::function<void()> whileAsking;
    QStringList asked;
    QStringList captions;
};

} // namespace zarnik::testing
