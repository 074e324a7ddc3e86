// The memory of header changes made in the editor's window, with the recovery copy that follows
// each: window-edit-memory FILE height|width-six opens FILE in the off-screen window and, through
// "Свойства шрифта", adds a row to the height (height) or changes the Width field six times
// (width-six), each time until its recovery copy is on disk; then undoes the last change and does
// it again. Prints in KB the resident memory after the open, the peak of the changes, the
// resident memory after them, and the peak and the resident memory after the undo and after the
// redo:
//   loaded peak after undo-peak after-undo redo-peak after-redo
// Peaks are VmHWM, set back to the resident memory before each step through /proc/self/clear_refs.

#include "FontModel.hpp"
#include "FontPropertiesDialog.hpp"
#include "HeadlessEditor.hpp"
#include "RecoveryScheduler.hpp"

#include <QAction>
#include <QSpinBox>
#include <QTimer>

#include "ProcessMemory.hpp"
#include <fstream>
#include <functional>

#include <stdexcept>

namespace {

using zarnik::bench::ResetPeak;
using zarnik::bench::StatusKilobytes;

// Runs an event loop of its own until the window's recovery copy holds the document (the
// application's own loop would close the window when told to quit).
void WaitForCopy(zarnik::ui::TForm1& window) {
    QEventLoop loop;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&window, &loop] {
        if (window.Recovery().CopyIsCurrent()) {
            loop.quit();
        }
    });
    ticks.start();
    QTimer::singleShot(std::chrono::seconds(60), &loop, [&loop] { loop.exit(1); });
    if (loop.exec() != 0) {
        throw std::runtime_error("the recovery copy was not written");
    }
}

void Trigger(zarnik::ui::TForm1& window, const char* action) {
    window.findChild<QAction*>(QLatin1String(action))->trigger();
    zarnik::bench::RunUntilIdle();
}

// "Свойства шрифта" with one value changed by one.
void ChangeProperty(zarnik::ui::TForm1& window, const char* box) {
    Trigger(window, "FontProperties1");
    auto* dialog = window.findChild<zarnik::ui::FontPropertiesDialog*>();
    auto* value = dialog->findChild<QSpinBox*>(QLatin1String(box));
    value->setValue(value->value() + 1);
    dialog->accept();
    zarnik::bench::RunUntilIdle();
}

} // namespace

int main(int argc, char** argv) {
    const std::string change = argc == 3 ? argv[2] : "";
    if (change != "height" && change != "width-six") {
        std::cerr << "usage: window-edit-memory FILE height|width-six\n";
        return 2;
    }
    try {
        zarnik::bench::HeadlessEditor editor(argc, argv);
        zarnik::ui::TForm1& window = editor.window;
        window.OpenFontFile(QString::fromLocal8Bit(argv[1]));
        zarnik::bench::RunUntilIdle();
        if (window.Document().GlyphCount() == 0) {
            std::cerr << "window-edit-memory: " << argv[1] << " was not opened\n";
            return 1;
        }
        const long loaded = StatusKilobytes("VmRSS");
        const auto step = [&window](const std::function<void()>& edit) {
            ResetPeak();
            edit();
            WaitForCopy(window);
            return std::pair(StatusKilobytes("VmHWM"), StatusKilobytes("VmRSS"));
        };
        const auto [peak, after] = step([&] {
            for (int i = 0; i < (change == "height" ? 1 : 6); ++i) {
                ChangeProperty(window, change == "height" ? "HeightBox" : "WidthBox");
                WaitForCopy(window);
            }
        });
        const auto [undoPeak, afterUndo] = step([&] { Trigger(window, "Undo1"); });
        const auto [redoPeak, afterRedo] = step([&] { Trigger(window, "Redo1"); });
        if (editor.messages.count > 0 || !window.Model().IsModified()) {
            std::cerr << "window-edit-memory: the changes were not made\n";
            return 1;
        }
        std::cout << loaded << ' ' << peak << ' ' << after << ' ' << undoPeak << ' ' << afterUndo
                  << ' ' << redoPeak << ' ' << afterRedo << '\n';
    } catch (const std::exception& error) {
        std::cerr << "window-edit-memory: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
