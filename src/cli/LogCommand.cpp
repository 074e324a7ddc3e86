#include "CommandLine.hpp"
#include "Commands.hpp"
#include "FileOutcomeText.hpp"
#include "FontDocument.hpp"

#include <iostream>

namespace zarnik::cli {

namespace {

constexpr std::string_view Usage =
    "Usage: zarnik-fnt log FILE\n"
    "\n"
    "Reads the Zarnik font FILE and prints its structure log: the header line, then one\n"
    "line per glyph with the offset of its pixel bytes, its record fields and its data size.\n"
    "Problems with the file are reported on standard error. A FILE that starts with - is\n"
    "given after --, which ends the options.\n"
    "\n"
    "Exit status: 0 the file was read, 1 it could not be opened or was refused as damaged,\n"
    "2 usage error.\n";

int RunLog(const Arguments& arguments) {
    ParsedArguments parsed;
    if (const auto answer = AnswerHelpOrMisuse(arguments, {}, {}, Usage, parsed)) {
        return *answer;
    }
    if (parsed.positional.size() != 1) {
        return UsageFailure("log takes exactly one FILE", Usage);
    }
    const std::string& file = parsed.positional[0];
    MemoryStructureLog log;
    FontDocument document;
    const bool read = ReportLoad(file, document.LoadFont(file, log));
    PrintLines(log);
    return read ? Success : FileFailed;
}

} // namespace

const Command LogCommand{"log", "print the structure log of a font file", Usage, RunLog};

} // namespace zarnik::cli
