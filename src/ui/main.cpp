#include "EditorApplication.hpp"
#include "EditorCommandLine.hpp"
#include "FontStandIns.hpp"
#include "MemoryPolicy.hpp"
#include "QtFileDialogs.hpp"
#include "QtFontChooser.hpp"
#include "QtMessageBoxes.hpp"
#include "QtQuestions.hpp"
#include "TForm1.hpp"
#include "TerminationSignals.hpp"

#include <QFile>
#include <QTimer>

#include <iostream>

namespace {

constexpr int UsageErrorStatus = 2;

} // namespace

int main(int argc, char* argv[]) {
    // Read before the application object exists, which needs a display.
    const zarnik::ui::EditorCommandLine commandLine =
        zarnik::ui::ParseEditorCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (commandLine.action) {
    case zarnik::ui::EditorCommandLine::Action::ShowHelp:
        std::cout << zarnik::ui::EditorHelp();
        return 0;
    case zarnik::ui::EditorCommandLine::Action::ShowVersion:
        std::cout << zarnik::ui::EditorVersion();
        return 0;
    case zarnik::ui::EditorCommandLine::Action::UsageError:
        std::cerr << "zarnik-font-editor: " << commandLine.error << '\n'
                  << zarnik::ui::EditorUsage();
        return UsageErrorStatus;
    case zarnik::ui::EditorCommandLine::Action::RunEditor:
        break;
    }

    zarnik::ui::ReturnLargeBlocksToSystem();
    zarnik::ui::QtMessageBoxes errorBoxes(QMessageBox::Critical);
    zarnik::ui::MessagesUntilEnding errors(errorBoxes);
    zarnik::ui::EditorApplication application(argc, argv, errors);
    zarnik::ui::InstallFontStandIns();
    zarnik::ui::QtMessageBoxes messageBoxes;
    zarnik::ui::MessagesUntilEnding messages(messageBoxes);
    zarnik::ui::QtFileDialogs fileDialogs;
    zarnik::ui::QtFontChooser fontChooser;
    zarnik::ui::QtQuestions questions;
    try {
        zarnik::ui::TForm1 window(fileDialogs, fontChooser, messages);
        // Unsaved changes are kept before the program ends on a signal, and no box stops it.
        const zarnik::ui::TerminationSignals terminationSignals([&window] {
            zarnik::ui::BeginEndingOnSignal();
            window.KeepUnsavedChanges();
            zarnik::ui::EditorApplication::exit(0);
        });
        window.show();
        // From the event loop, so that every box shows over the window.
        const QString fileName = QFile::decodeName(commandLine.fileName.c_str());
        QTimer::singleShot(0, &window, [&window, &questions, fileName] {
            if (!fileName.isEmpty()) {
                window.OpenFontFile(fileName);
            }
            window.OfferRecoveryCopies(questions, fileName);
        });
        zarnik::ui::EditorApplication::exec();
    } catch (...) {
        zarnik::ui::ShowCurrentException(errors);
    }
    // The editor always ends with success, also after a failure it has shown.
    return 0;
}
