/*
 * Keeps errors visible without stopping the program: an exception thrown while an event is handled
 * is caught in notify, turned into a message by ShowCurrentException and passed to the
 * MessageSink. MessagesUntilEnding chooses between boxes and standard error by one process-wide
 * flag, which is set when a signal ends the program and is not cleared here.
 */
#include "EditorApplication.hpp"

#include <QFileInfo>
#include <QLibraryInfo>

#include <atomic>
#include <exception>
#include <iostream>

namespace zarnik::ui {

namespace {

std::atomic<bool> endingOnSignal{false};

} // namespace

void BeginEndingOnSignal() {
    endingOnSignal = true;
}

bool EndingOnSignal() {
    return endingOnSignal;
}

void MessagesUntilEnding::ShowMessage(const std::string& text, const std::string& caption) {
    if (EndingOnSignal()) {
        std::cerr << "zarnik-font-editor: " << text << '\n';
        return;
    }
    boxes_.ShowMessage(text, caption);
}

QString ApplicationTitleOf(const QString& programPath) {
    // Cuts before changing case: "/opt/FontEDITOR.bin" gives "FontEDITOR", then "Fonteditor".
    const QString name = QFileInfo(programPath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
    return ApplicationTitleOf(QCoreApplication::applicationFilePath());
}

void ShowCurrentException(MessageSink& errors) {
    const std::string caption = ApplicationTitle().toStdString();
    try {
        // Rethrows the exception being handled to sort it by type; with none being handled this
        // would call std::terminate.
        throw;
    } catch (const std::exception& error) {
        errors.ShowMessage(error.what(), caption);
    } catch (...) {
        errors.ShowMessage({}, caption);
    }
}

bool LoadQtTranslation(QTranslator& translator, const QLocale& locale) {
    return translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

EditorApplication::EditorApplication(int& argc, char** argv, MessageSink& errors)
    : QApplication(argc, argv), errors_(errors) {
    // Without a translation Qt's dialogs keep their English.
    if (LoadQtTranslation(qtTranslation_, QLocale::system())) {
        installTranslator(&qtTranslation_);
    }
}

bool EditorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException(errors_);
    }
    // Reached only after an exception: reports the event as not handled.
    return false;
}

} // namespace zarnik::ui
