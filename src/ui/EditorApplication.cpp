#include "EditorApplication.hpp"

#include <QFileInfo>

#include <exception>

namespace zarnik::ui {

QString ApplicationTitleOf(const QString& programPath) {
    const QString name = QFileInfo(programPath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
    return ApplicationTitleOf(QCoreApplication::applicationFilePath());
}

void ShowCurrentException(MessageSink& errors) {
    const std::string caption = ApplicationTitle().toStdString();
    try {
        throw;
    } catch (const std::exception& error) {
        errors.ShowMessage(error.what(), caption);
    } catch (...) {
        errors.ShowMessage({}, caption);
    }
}

EditorApplication::EditorApplication(int& argc, char** argv, MessageSink& errors)
    : QApplication(argc, argv), errors_(errors) {}

bool EditorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException(errors_);
    }
    return false;
}

} // namespace zarnik::ui
