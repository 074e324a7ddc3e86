#include "Commands.hpp"
#include "FontDocument.hpp"

#include <iostream>

namespace zarnik::cli {

namespace {

constexpr std::string_view Usage =
    "Usage: zarnik-fnt resave IN OUT\n"
    "\n"
    "Reads the Zarnik font IN and writes it to OUT, exactly as the editor's Save As does,\n"
    "printing the structure log lines of the reading and then those of the writing.\n"
    "OUT is replaced only once the new file is completely on disk: a failed write leaves\n"
    "an existing OUT as it was.\n"
    "\n"
    "Exit status: 0 written, 1 IN could not be read or OUT could not be written,\n"
    "2 usage error.\n";

int RunResave(const Arguments& arguments) {
    if (IsHelp(arguments)) {
        std::cout << Usage;
        return Success;
    }
    if (arguments.size() != 2) {
        return UsageFailure("resave takes IN and OUT", Usage);
    }
    MemoryStructureLog log;
    StderrMessages messages;
    FontDocument document;
    const bool written = document.LoadFont(std::string(arguments[0]), log, messages) &&
                         document.SaveFont(std::string(arguments[1]), log, messages);
    PrintLines(log);
    return written ? Success : FileFailed;
}

} // namespace

const Command ResaveCommand{"resave", "read a font file and write it under another name", Usage,
                            RunResave};

} // namespace zarnik::cli
