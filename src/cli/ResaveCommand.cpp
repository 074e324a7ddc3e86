/*
 * Reads one font file into a document and writes that document out under a second name. Reading
 * and writing share one log, which is why its lines come out in that order. The document is static
 * and relies on main leaving through quick_exit, which runs no destructors of static objects.
 */
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "FileOutcomeText.hpp"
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
    "an existing OUT as it was. Names that start with - are given after --, which ends\n"
    "the options.\n"
    "\n"
    "Exit status: 0 written, 1 IN could not be read or OUT could not be written,\n"
    "2 usage error.\n";

int RunResave(const Arguments& arguments) {
    ParsedArguments parsed;
    if (const auto answer = AnswerHelpOrMisuse(arguments, {}, {}, Usage, parsed)) {
        return *answer;
    }
    if (parsed.positional.size() != 2) {
        return UsageFailure("resave takes IN and OUT", Usage);
    }
    const std::string& in = parsed.positional[0];
    const std::string& out = parsed.positional[1];
    // An empty argument still counts as positional, so the count above does not catch it.
    if (in.empty() || out.empty()) {
        return UsageFailure("resave takes IN and OUT, neither of them empty", Usage);
    }
    MemoryStructureLog log;
    // Never destroyed before the process ends: the system takes a large font back faster than
    // freeing it glyph by glyph would.
    static FontDocument document;
    // The && keeps a font that failed to load from being saved over OUT.
    const bool written =
        ReportLoad(in, document.LoadFont(in, log)) && ReportSave(out, document.SaveFont(out, log));
    // Printed after a failure too, so the lines logged up to that point are still shown.
    PrintLines(log);
    return written ? Success : FileFailed;
}

} // namespace

const Command ResaveCommand{"resave", "read a font file and write it under another name", Usage,
                            RunResave};

} // namespace zarnik::cli
