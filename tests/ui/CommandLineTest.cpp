/*
 * Checks how the editor's arguments become an action, a file name and an error text, and how the
 * help and version texts begin. The table feeds plain argument lists, without the program's name,
 * to the parser and compares all three results. No Qt application is made, since the parser works
 * on strings alone.
 */
#include "EditorCommandLine.hpp"

#include <QTest>

using zarnik::ui::EditorCommandLine;
using Action = EditorCommandLine::Action;
using Arguments = std::vector<std::string>;

// The test table stores its columns by metatype, so both types are declared here, before the first
// addColumn or QFETCH that uses them.
Q_DECLARE_METATYPE(Arguments)
Q_DECLARE_METATYPE(Action)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void argumentsAreRead_data() {
        QTest::addColumn<Arguments>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<std::string>("fileName");
        QTest::newRow("nothing") << Arguments{} << Action::RunEditor << std::string();
        QTest::newRow("a file") << Arguments{"my.fnt"} << Action::RunEditor
                                << std::string("my.fnt");
        QTest::newRow("a file after --")
            << Arguments{"--", "-dash.fnt"} << Action::RunEditor << std::string("-dash.fnt");
        // Only a dash with something after it is read as an option.
        QTest::newRow("a lone dash is a name")
            << Arguments{"-"} << Action::RunEditor << std::string("-");
        QTest::newRow("--help") << Arguments{"--help"} << Action::ShowHelp << std::string();
        // Help wins over a file named earlier, and that name is dropped from the result.
        QTest::newRow("-h after a file")
            << Arguments{"my.fnt", "-h"} << Action::ShowHelp << std::string();
        QTest::newRow("--version")
            << Arguments{"--version"} << Action::ShowVersion << std::string();
        QTest::newRow("--help after -- is a name")
            << Arguments{"--", "--help"} << Action::RunEditor << std::string("--help");
        QTest::newRow("unknown option")
            << Arguments{"--frobnicate"} << Action::UsageError << std::string();
        // Qt's own switches get no special treatment: -platform is refused like an unknown option.
        QTest::newRow("a toolkit option")
            << Arguments{"-platform", "xcb"} << Action::UsageError << std::string();
        QTest::newRow("two files")
            << Arguments{"a.fnt", "b.fnt"} << Action::UsageError << std::string();
        // An empty argument is not the same as none: the first row runs the editor without a file,
        // this one is an error.
        QTest::newRow("an empty name") << Arguments{""} << Action::UsageError << std::string();
    }

    void argumentsAreRead() {
        QFETCH(Arguments, arguments);
        QFETCH(Action, action);
        QFETCH(std::string, fileName);
        const EditorCommandLine read = zarnik::ui::ParseEditorCommandLine(arguments);
        QCOMPARE(read.action, action);
        QCOMPARE(read.fileName, fileName);
        // The error text is filled exactly when the action is UsageError, so a caller may rely on
        // either.
        QCOMPARE(read.error.empty(), action != Action::UsageError);
    }

    void helpBeginsWithTheUsage() {
        QVERIFY(zarnik::ui::EditorHelp().starts_with(zarnik::ui::EditorUsage()));
        QVERIFY(zarnik::ui::EditorVersion().starts_with("zarnik-font-editor "));
    }
};

QTEST_APPLESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
