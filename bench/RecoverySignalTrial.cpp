// One trial of ending the editor by a signal while it rewrites a large recovery copy, for
// bench/recovery-signal-trials.sh.
//   recovery-signal-trial FILE BEFORE AFTER
// opens FILE, shifts glyph 1 left in the glyph editor and writes its recovery copy (BEFORE gets
// the font as that copy holds it), then shifts it again (AFTER gets that font), prints "ready",
// and runs the event loop, ending on SIGTERM as the editor does; the copy of the second shift is
// written in the background a second later, and the script sends its signal meanwhile.
//   recovery-signal-trial --start
// starts as the editor does without a FILE, restores the copy it offers, and prints the glyph
// count of the restored font.

#include "GlyphEditor.hpp"
#include "HeadlessEditor.hpp"
#include "MemoStructureLog.hpp"
#include "Questions.hpp"
#include "TerminationSignals.hpp"

#include <QAction>
#include <QFile>
#include <QPushButton>

namespace {

class YesToAll final : public zarnik::ui::Questions {
public:
    bool AskYesNo(const QString&, const QString&) override { return true; }
};

bool SaveTo(const zarnik::ui::TForm1& window, const char* path) {
    zarnik::MemoryStructureLog log;
    return window.Document().SaveFont(path, log).Done();
}

} // namespace

int main(int argc, char** argv) {
    const bool start = argc == 2 && std::string(argv[1]) == "--start";
    if (!start && argc != 4) {
        std::cerr << "usage: recovery-signal-trial FILE BEFORE AFTER | --start\n";
        return 2;
    }
    zarnik::bench::HeadlessEditor editor(argc, argv);
    zarnik::ui::TForm1& window = editor.window;
    if (start) {
        YesToAll yes;
        window.OfferRecoveryCopies(yes);
        std::cout << window.Document().GlyphCount() << '\n';
        return 0;
    }
    window.OpenFontFile(QFile::decodeName(argv[1]));
    window.findChild<QAction*>(QStringLiteral("EditGlyph1"))->trigger();
    zarnik::bench::RunUntilIdle();
    auto* shift = window.findChild<zarnik::ui::GlyphEditor*>()->findChild<QPushButton*>(
        QStringLiteral("ShiftLeft"));
    shift->click();
    window.KeepUnsavedChanges();
    if (!SaveTo(window, argv[2])) {
        return 1;
    }
    // As the editor's own start does.
    const zarnik::ui::TerminationSignals terminationSignals([&window] {
        zarnik::ui::BeginEndingOnSignal();
        window.KeepUnsavedChanges();
        zarnik::ui::EditorApplication::exit(0);
    });
    shift->click();
    if (!SaveTo(window, argv[3])) {
        return 1;
    }
    std::cout << "ready" << std::endl;
    return zarnik::ui::EditorApplication::exec();
}
