#pragma once

#include "MessageSink.hpp"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

namespace zarnik::ui {

// The program file's name without its folder, cut at its first full stop, every letter after the
// first in lower case: "/usr/bin/zarnik-font-editor" gives "zarnik-font-editor".
QString ApplicationTitleOf(const QString& programPath);
// The title of this application, captioning every box that is not about a file.
QString ApplicationTitle();

// Shows the exception now being handled through errors: its message, or none for one that is not
// a std::exception, captioned with the application's title. Only inside a catch block.
void ShowCurrentException(MessageSink& errors);

// The program is ending on a termination signal: from now on nothing waits for the user.
void BeginEndingOnSignal();
bool EndingOnSignal();

// Shows messages through boxes until the program ends on a signal, and then prints them to
// standard error, where no box waits for a click that would keep the program from ending.
class MessagesUntilEnding final : public MessageSink {
public:
    explicit MessagesUntilEnding(MessageSink& boxes) : boxes_(boxes) {}
    void ShowMessage(const std::string& text, const std::string& caption) override;

private:
    MessageSink& boxes_;
};

// Loads Qt's own translation for locale into translator: the buttons and texts of Qt's dialogs
// in the user's language. False when there is none for it.
bool LoadQtTranslation(QTranslator& translator, const QLocale& locale);

// The application object, with Qt's dialogs in the user's language. An exception that escapes the
// handling of an event is shown through errors, and the event loop goes on with the next event.
class EditorApplication final : public QApplication {
public:
    EditorApplication(int& argc, char** argv, MessageSink& errors);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    MessageSink& errors_;
    QTranslator qtTranslation_;
};

} // namespace zarnik::ui
