#pragma once

// The editor's main window on Qt's off-screen platform, for programs that time it: no dialog is
// answered, and every message shown is printed and counted.

#include "EditorApplication.hpp"
#include "FileDialogs.hpp"
#include "FontChooser.hpp"
#include "MemoryPolicy.hpp"
#include "MessageSink.hpp"
#include "TForm1.hpp"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

#include <iostream>
#include <string>

namespace zarnik::bench {

class NoDialogs final : public ui::FileDialogs {
public:
    std::optional<QString> AskOpenFileName(QWidget&, const QString&) override { return {}; }
    std::optional<QString> AskSaveFileName(QWidget&, const QString&) override { return {}; }
    std::optional<QString> AskImportFileName(QWidget&, const QString&,
                                             const QStringList&) override {
        return {};
    }
    std::optional<TypedFileName> AskExportFileName(QWidget&, const QString&, const QStringList&,
                                                   int) override {
        return {};
    }
};

class NoFontChooser final : public ui::FontChooser {
public:
    std::optional<QFont> ChooseFont(QWidget&, const QFont&,
                                    const std::function<void(const QFont&)>&) override {
        return {};
    }
};

class CountedMessages final : public MessageSink {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        std::cerr << caption << ": " << text << '\n';
        ++count;
    }
    int count = 0;
};

// Runs the event loop until it would wait for input.
inline void RunUntilIdle() {
    QEventLoop loop;
    const QMetaObject::Connection idle =
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(idle);
}

// The application and its main window, shown and idle.
struct HeadlessEditor {
    HeadlessEditor(int& argc, char** argv)
        : platformChosen(qputenv("QT_QPA_PLATFORM", "offscreen")),
          application(argc, argv, messages), window(dialogs, fonts, messages) {
        // As the program does, before any font is read.
        ui::ReturnLargeBlocksToSystem();
        window.show();
        RunUntilIdle();
    }

    CountedMessages messages;
    // Set before the application exists, which reads it.
    bool platformChosen;
    NoDialogs dialogs;
    NoFontChooser fonts;
    ui::EditorApplication application;
    ui::TForm1 window;
};

} // namespace zarnik::bench
