#pragma once

#include <string>
#include <vector>

namespace zarnik::ui {

// What the editor's command line asks for. It is read before the window system is reached, so
// that --help and --version work without a display.
struct EditorCommandLine {
    enum class Action { RunEditor, ShowHelp, ShowVersion, UsageError };
    Action action = Action::RunEditor;
    // The font to open once the window shows; empty for none.
    std::string fileName;
    // Why the command line was refused, for UsageError.
    std::string error;
};

// arguments without the program's name. "--" ends the options, so that a file whose name starts
// with "-" can be opened.
EditorCommandLine ParseEditorCommandLine(const std::vector<std::string>& arguments);

std::string EditorUsage();
std::string EditorHelp();
std::string EditorVersion();

} // namespace zarnik::ui
