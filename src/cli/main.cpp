/*
 * Picks a command by the first argument, runs it with the arguments after its name and exits with
 * its code. A request for help prints the list of commands to standard output and succeeds; a
 * missing or unknown command prints it to standard error as a usage error.
 */
#include "Commands.hpp"

#include <array>
#include <cstdlib>
#include <iostream>

namespace {

using zarnik::cli::Command;

// The overview lists the commands in this order.
const std::array<const Command*, 8> Commands{
    &zarnik::cli::InfoCommand,   &zarnik::cli::LogCommand,     &zarnik::cli::ResaveCommand,
    &zarnik::cli::RenderCommand, &zarnik::cli::CaptureCommand, &zarnik::cli::NewCommand,
    &zarnik::cli::ImportCommand, &zarnik::cli::ExportCommand};

void PrintOverview(std::ostream& out) {
    out << "Usage: zarnik-fnt COMMAND [ARGUMENTS]\n"
           "\n"
           "Works with Zarnik bitmap font files (*.fnt) from the command line.\n"
           "\n"
           "Commands:\n";
    for (const Command* command : Commands) {
        // Pads names to 10 columns, so "render" gets 4 blanks. A name longer than 10 would wrap
        // the unsigned subtraction to a huge count.
        out << "  " << command->name << std::string(10 - command->name.size(), ' ')
            << command->summary << '\n';
    }
    out << "\n"
           "'zarnik-fnt COMMAND --help' describes a command.\n";
}

} // namespace

int main(int argc, char* argv[]) {
    const zarnik::cli::Arguments arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        PrintOverview(std::cerr);
        return zarnik::cli::UsageError;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
        PrintOverview(std::cout);
        return zarnik::cli::Success;
    }
    for (const Command* command : Commands) {
        if (arguments[0] == command->name) {
            // This code stands only if OutputWritten agrees; otherwise even a success ends as
            // FileFailed.
            const int code = command->run({arguments.begin() + 1, arguments.end()});
            // The font, and Qt when the command drew, are left for the system to take back.
            std::quick_exit(zarnik::cli::OutputWritten() ? code : zarnik::cli::FileFailed);
        }
    }
    std::cerr << "zarnik-fnt: unknown command '" << arguments[0] << "'\n\n";
    PrintOverview(std::cerr);
    return zarnik::cli::UsageError;
}
