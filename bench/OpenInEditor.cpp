// How long the editor takes to open a font until its window is idle: open-in-editor FILE shows the
// main window on Qt's off-screen platform, opens FILE as File > Open does, lets the event loop
// lay out and paint what changed, and prints the microseconds from the open to the moment the
// loop would wait for input.

#include "EditorApplication.hpp"
#include "FileDialogs.hpp"
#include "FontChooser.hpp"
#include "MessageSink.hpp"
#include "TForm1.hpp"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>

#include <iostream>
#include <string>

namespace {

// Nothing in the measured open asks a question; any message is a failure of the run.
class NoDialogs final : public zarnik::ui::FileDialogs {
public:
    std::optional<QString> AskOpenFileName(QWidget&, const QString&) override { return {}; }
    std::optional<QString> AskSaveFileName(QWidget&, const QString&) override { return {}; }
};

class NoFontChooser final : public zarnik::ui::FontChooser {
public:
    std::optional<QFont> ChooseFont(QWidget&, const QFont&,
                                    const std::function<void(const QFont&)>&) override {
        return {};
    }
};

class CountedMessages final : public zarnik::MessageSink {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        std::cerr << caption << ": " << text << '\n';
        ++count;
    }
    int count = 0;
};

// Runs the event loop until it has nothing left to do.
void RunUntilIdle() {
    QEventLoop loop;
    const QMetaObject::Connection idle =
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(idle);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: open-in-editor FILE\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    CountedMessages messages;
    zarnik::ui::EditorApplication application(argc, argv, messages);
    NoDialogs dialogs;
    NoFontChooser fonts;
    zarnik::ui::TForm1 window(dialogs, fonts, messages);
    window.show();
    RunUntilIdle();

    QElapsedTimer timer;
    timer.start();
    window.OpenFontFile(QString::fromLocal8Bit(argv[1]));
    RunUntilIdle();
    const qint64 elapsed = timer.nsecsElapsed();

    if (messages.count > 0 || window.Document().GlyphCount() == 0) {
        return 1;
    }
    std::cout << elapsed / 1000 << '\n';
    return 0;
}
