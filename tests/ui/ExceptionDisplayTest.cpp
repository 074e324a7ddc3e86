/*
 * Checks that an exception thrown from an event handler ends up as one message and leaves the
 * event loop running, and that the message's caption is made from the program's name. main builds
 * the editor's application object around a recorder and runs the tests on it, and the tests read
 * the recorder through a file-wide pointer.
 */
#include "EditorApplication.hpp"
#include "RecordingMessages.hpp"

#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace zarnik;
using namespace zarnik::testing;

namespace {

// Set by main before the tests run and owned there; the tests only borrow it.
RecordingMessages* errors = nullptr;

} // namespace

class ExceptionDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void anExceptionIsShownAndTheLoopGoesOn_data() {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QString>("shownText");
        QTest::newRow("a std::exception shows its message")
            << true << QStringLiteral("Сбой: диск полон");
        QTest::newRow("any other exception shows no text") << false << QString();
    }

    void anExceptionIsShownAndTheLoopGoesOn() {
        QFETCH(bool, standard);
        QFETCH(QString, shownText);
        // The recorder is shared by all rows, so messages of an earlier row must go before they
        // are counted.
        errors->shown.clear();
        bool laterEventHandled = false;
        // Thrown from a timer, so the exception leaves a handler called by the event loop and not
        // the test function itself. An int stands for the exceptions that have no what() to show.
        QTimer::singleShot(0, qApp, [standard] {
            if (standard) {
                throw std::runtime_error("Сбой: диск полон");
            }
            throw 42;
        });
        QTimer::singleShot(0, qApp, [&laterEventHandled] { laterEventHandled = true; });
        // Spins the event loop until the second timer has fired. It was queued after the throwing
        // one, so it shows that the loop outlived the exception.
        QTRY_VERIFY(laterEventHandled);
        QCOMPARE(errors->shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(errors->shown[0].text), shownText);
        QCOMPARE(QString::fromStdString(errors->shown[0].caption), ui::ApplicationTitle());
    }

    void theTitleIsTheProgramsNameInLowerCase_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed editor") << "/usr/bin/zarnik-font-editor"
                                          << "zarnik-font-editor";
        // The folder goes first, then everything from the first full stop on: "Editor.bin.exe"
        // gives "Editor", not "Editor.bin".
        QTest::newRow("cut at the first full stop") << "/opt/Editor.bin.exe"
                                                    << "Editor";
        // The first letter is kept as it is and the rest are lowered: Z stays, "FontEDIT" becomes
        // "fontedit". The first row shows that a small first letter is not raised.
        QTest::newRow("letters after the first in lower case") << "/x/ZFontEDIT"
                                                               << "Zfontedit";
        QTest::newRow("Cyrillic letters too") << "/x/РЕДАКТОР.run"
                                              << "Редактор";
    }

    void theTitleIsTheProgramsNameInLowerCase() {
        QFETCH(QString, program);
        QFETCH(QString, title);
        QCOMPARE(ui::ApplicationTitleOf(program), title);
    }
};

// The application object under test is the editor's own, so the test makes it itself.
int main(int argc, char* argv[]) {
    // Declared before the application, which is handed a reference to it, so that it is destroyed
    // after it.
    RecordingMessages recorded;
    errors = &recorded;
    ui::EditorApplication application(argc, argv, recorded);
    ExceptionDisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExceptionDisplayTest.moc"
