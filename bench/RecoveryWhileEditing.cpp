// Whether the window stays responsive while the recovery copy of a large font is written:
// recovery-while-editing FILE opens FILE, clears the image of glyph 1 in the glyph editor, and
// runs the event loop with a timer of one millisecond until the copy and its note are on disk.
// Prints the milliseconds the change took, the milliseconds until the copy was on disk, and the
// longest pause between two ticks of the timer, which is the longest the window did not answer.

#include "GlyphEditor.hpp"
#include "HeadlessEditor.hpp"
#include "RecoveryScheduler.hpp"

#include <QAction>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: recovery-while-editing FILE\n";
        return 2;
    }
    zarnik::bench::HeadlessEditor editor(argc, argv);
    zarnik::ui::TForm1& window = editor.window;
    window.OpenFontFile(QString::fromLocal8Bit(argv[1]));
    window.findChild<QAction*>(QStringLiteral("EditGlyph1"))->trigger();
    zarnik::bench::RunUntilIdle();
    auto* clear = window.findChild<zarnik::ui::GlyphEditor*>()->findChild<QPushButton*>(
        QStringLiteral("ClearButton"));

    QElapsedTimer clock;
    clock.start();
    clear->click();
    const qint64 changeNs = clock.nsecsElapsed();
    if (!window.Recovery().HasUnsavedChanges()) {
        std::cerr << "recovery-while-editing: the change did not count as one\n";
        return 1;
    }

    const zarnik::ui::RecoveryStore& store = window.Recovery().Store();
    const QString id = window.Recovery().CopyId();
    qint64 lastTick = clock.nsecsElapsed();
    qint64 longestPause = 0;
    qint64 writtenNs = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestPause = std::max(longestPause, now - lastTick);
        lastTick = now;
        if (QFileInfo::exists(store.FontPathOf(id)) && QFileInfo::exists(store.NotePathOf(id))) {
            writtenNs = now;
            QCoreApplication::quit();
        }
    });
    ticks.start();
    QTimer::singleShot(std::chrono::seconds(30), [] { QCoreApplication::exit(1); });
    if (QCoreApplication::exec() != 0 || editor.messages.count > 0) {
        std::cerr << "recovery-while-editing: no copy was written\n";
        return 1;
    }
    std::cout << changeNs / 1000 << ' ' << writtenNs / 1000 << ' ' << longestPause / 1000 << '\n';
    return 0;
}
