// zarnik-fnt itself: it runs the commands that draw nothing (info, log, resave, import and
// export) without Qt, and hands every other command line, the drawing commands, the overview
// and mistakes included, to the helper that holds all the commands and Qt.
#include "Commands.hpp"
#include "FileOutcomeText.hpp"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

using zarnik::cli::Command;

const std::array<const Command*, 5> PlainCommands{
    &zarnik::cli::InfoCommand, &zarnik::cli::LogCommand, &zarnik::cli::ResaveCommand,
    &zarnik::cli::ImportCommand, &zarnik::cli::ExportCommand};

int RunDrawingHelper(char* argv[]) {
    std::error_code failure;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    const std::filesystem::path helper = self.parent_path() / ZARNIK_DRAW_HELPER;
    if (!failure) {
        ::execv(helper.c_str(), argv);
    }
    const int error = failure ? failure.value() : errno;
    zarnik::cli::Tell("cannot start " + helper.string() + ": " + zarnik::cli::EnglishReason(error));
    return zarnik::cli::FileFailed;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1) {
        const zarnik::cli::Arguments arguments(argv + 1, argv + argc);
        for (const Command* command : PlainCommands) {
            if (arguments[0] == command->name) {
                const int code = command->run({arguments.begin() + 1, arguments.end()});
                // What the command read is left for the system to take back: freeing a large
                // font only to exit would cost more than the exit.
                std::quick_exit(zarnik::cli::OutputWritten() ? code : zarnik::cli::FileFailed);
            }
        }
    }
    return RunDrawingHelper(argv);
}
