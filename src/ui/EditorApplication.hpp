#pragma once

#include "MessageSink.hpp"

#include <QApplication>

namespace zarnik::ui {

// The program file's name without its folder, cut at its first full stop, every letter after the
// first in lower case: "/usr/bin/zarnik-font-editor" gives "zarnik-font-editor".
QString ApplicationTitleOf(const QString& programPath);
// The title of this application, captioning every box that is not about a file.
QString ApplicationTitle();

// Shows the exception now being handled through errors: its message, or none for one that is not
// a std::exception, captioned with the application's title. Only inside a catch block.
void ShowCurrentException(MessageSink& errors);

// The application object. An exception that escapes the handling of an event is shown through
// errors, and the event loop goes on with the next event.
class EditorApplication final : public QApplication {
public:
    EditorApplication(int& argc, char** argv, MessageSink& errors);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    MessageSink& errors_;
};

} // namespace zarnik::ui
