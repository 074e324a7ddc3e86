// How long the editor takes to open a font until its window is idle: open-in-editor FILE opens
// FILE as File > Open does in the shown main window, lets the event loop lay out and paint what
// changed, and prints the microseconds from the open to the moment the loop would wait for input.

#include "HeadlessEditor.hpp"

#include <QElapsedTimer>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: open-in-editor FILE\n";
        return 2;
    }
    zarnik::bench::HeadlessEditor editor(argc, argv);
    QElapsedTimer timer;
    timer.start();
    editor.window.OpenFontFile(QString::fromLocal8Bit(argv[1]));
    zarnik::bench::RunUntilIdle();
    const qint64 elapsed = timer.nsecsElapsed();
    if (editor.messages.count > 0 || editor.window.Document().GlyphCount() == 0) {
        return 1;
    }
    std::cout << elapsed / 1000 << '\n';
    return 0;
}
