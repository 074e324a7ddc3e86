#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace zarnik::testing {

// Fresh state and configuration folders for the editor, so that no test run sees the recovery
// copies or recent files of another. Made before the application object exists, since Qt reads
// the configuration folder once.
class UserFolders {
public:
    UserFolders() {
        if (!root_.isValid()) {
            qFatal("no temporary folder for the editor's state and settings");
        }
        qputenv("XDG_STATE_HOME", QFile::encodeName(root_.filePath(QStringLiteral("state"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root_.filePath(QStringLiteral("config"))));
    }

    QString Path() const { return root_.path(); }

private:
    QTemporaryDir root_;
};

} // namespace zarnik::testing

// QTEST_MAIN for tests of the editor: the same application object, in fresh user folders.
#define ZARNIK_EDITOR_TEST_MAIN(TestObject)                                                        \
    int main(int argc, char* argv[]) {                                                             \
        zarnik::testing::UserFolders userFolders;                                                  \
        QApplication application(argc, argv);                                                      \
        application.setAttribute(Qt::AA_Use96Dpi, true);                                           \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
