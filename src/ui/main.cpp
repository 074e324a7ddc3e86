#include "EditorApplication.hpp"
#include "FontStandIns.hpp"
#include "QtFileDialogs.hpp"
#include "QtFontChooser.hpp"
#include "QtMessageBoxes.hpp"
#include "TForm1.hpp"

int main(int argc, char* argv[]) {
    zarnik::ui::QtMessageBoxes errorBoxes(QMessageBox::Critical);
    zarnik::ui::EditorApplication application(argc, argv, errorBoxes);
    zarnik::ui::InstallFontStandIns();
    zarnik::ui::QtMessageBoxes messageBoxes;
    zarnik::ui::QtFileDialogs fileDialogs;
    zarnik::ui::QtFontChooser fontChooser;
    try {
        zarnik::ui::TForm1 window(fileDialogs, fontChooser, messageBoxes);
        window.show();
        zarnik::ui::EditorApplication::exec();
    } catch (...) {
        zarnik::ui::ShowCurrentException(errorBoxes);
    }
    // The editor always ends with success, also after a failure it has shown.
    return 0;
}
