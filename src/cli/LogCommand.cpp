/*
 * Prints the structure log of a font file without loading its pixels. The file is opened, its
 * records are read into a FontReading, and the outcome is reported before any log line is printed.
 * A file that is refused prints no lines at all, even if reading had collected some.
 */
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "FileOutcomeText.hpp"
#include "FontReader.hpp"
#include "RegularFile.hpp"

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
    // The lines need the records alone: the pixel blocks are stepped over, not read.
    const OpenedFile opened = OpenRegularFileForReading(file);
    // Opening has its own outcome, reported through the same ReportLoad as a failed read, so both
    // kinds of failure are worded alike.
    if (!opened.stream) {
        ReportLoad(file, opened.outcome);
        return FileFailed;
    }
    // The reader gets a plain pointer; opened keeps the stream and must outlive this call.
    const FontReading reading = ReadFont(opened.stream.get(), PixelBlocks::Skip);
    const bool read = ReportLoad(file, reading.outcome);
    if (read) {
        for (const std::string& line : reading.logLines) {
            std::cout << line << '\n';
        }
        std::cout.flush();
    }
    return read ? Success : FileFailed;
}

} // namespace

const Command LogCommand{"log", "print the structure log of a font file", Usage, RunLog};

} // namespace zarnik::cli
