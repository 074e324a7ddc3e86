/*
 * Takes the place of the file dialogs so that a test runs without a user. Each request is counted
 * and its suggestion kept, then the front of the queue for that kind of dialog is taken as the
 * answer. A test therefore fills the queues before it triggers an action and reads the counts and
 * records afterwards.
 */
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

    std::optional<QString> AskImportFileName(QWidget& /*parent*/, const QString& suggested,
                                             const QStringList& types) override {
        ++importAsked;
        importSuggested = suggested;
        importTypes = types;
        return Next(importAnswers);
    }
    // An export answer's type is the one offered unless exportTypeAnswers says otherwise.
    std::optional<TypedFileName> AskExportFileName(QWidget& /*parent*/, const QString& suggested,
                                                   const QStringList& types, int type) override {
        ++exportAsked;
        exportSuggested = suggested;
        exportTypes = types;
        exportOfferedType = type;
        const std::optional<QString> name = Next(exportAnswers);
        int chosen = type;
        // A type is used up even when the name is a cancel, so the two queues stay in step: names
        // {nullopt, "a"} with types {1, 2} give "a" type 2.
        if (!exportTypeAnswers.empty()) {
            chosen = exportTypeAnswers.front();
            exportTypeAnswers.pop_front();
        }
        if (!name) {
            return std::nullopt;
        }
        return TypedFileName{*name, chosen};
    }

    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    int openAsked = 0;
    int saveAsked = 0;
    std::deque<std::optional<QString>> importAnswers;
    std::deque<std::optional<QString>> exportAnswers;
    std::deque<int> exportTypeAnswers;
    int importAsked = 0;
    int exportAsked = 0;
    QStringList importTypes;
    QStringList exportTypes;
    // Stays -1 until an export is first asked for.
    int exportOfferedType = -1;
    // What the window suggested when it last asked.
    QString openSuggested;
    QString saveSuggested;
    QString importSuggested;
    QString exportSuggested;

private:
    static std::optional<QString> Next(std::deque<std::optional<QString>>& answers) {
        // Calling front() on an empty deque is undefined, so this check has to come first.
        if (answers.empty()) {
            return std::nullopt;
        }
        // Copied before pop_front, which destroys the element that front() refers to.
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace zarnik::testing
