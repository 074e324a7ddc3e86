/*
 * Reads the arguments from left to right into one EditorCommandLine and supplies the texts for
 * usage, help and version. The first help or version option, or the first error, decides the
 * result at once, so "a.fnt --help" shows help while "--bad --help" is a usage error. Printing and
 * exiting are left to the caller.
 */
#include "EditorCommandLine.hpp"

namespace zarnik::ui {

EditorCommandLine ParseEditorCommandLine(const std::vector<std::string>& arguments) {
    EditorCommandLine result;
    const auto refuse = [](const std::string& error) {
        return EditorCommandLine{EditorCommandLine::Action::UsageError, {}, error};
    };
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            return {EditorCommandLine::Action::ShowHelp, {}, {}};
        } else if (!optionsEnded && argument == "--version") {
            return {EditorCommandLine::Action::ShowVersion, {}, {}};
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            // A lone "-" is one character long and so passes as a file name.
            return refuse("unknown option " + argument);
        } else if (!result.fileName.empty()) {
            return refuse("only one FILE can be opened");
        } else if (argument.empty()) {
            // An empty fileName means that no file was given, so an empty argument cannot be
            // stored.
            return refuse("the FILE name is empty");
        } else {
            result.fileName = argument;
        }
    }
    return result;
}

std::string EditorUsage() {
    return "usage: zarnik-font-editor [--help] [--version] [FILE]\n";
}

std::string EditorHelp() {
    return EditorUsage() +
           "\n"
           "Opens the Zarnik bitmap font FILE (*.fnt) in the editor window, or an empty window.\n"
           "\n"
           "  -h, --help  print this help and exit\n"
           "  --version   print the version and exit\n"
           "\n"
           "Unsaved changes are kept in $XDG_STATE_HOME/zarnik-font-editor/recovery and offered\n"
           "again at the next start; a start with a FILE offers only the changes of that FILE.\n";
}

std::string EditorVersion() {
    // ZARNIK_VERSION must be a string literal, as it is joined to its neighbours at compile time.
    return "zarnik-font-editor " ZARNIK_VERSION "\n";
}

} // namespace zarnik::ui
