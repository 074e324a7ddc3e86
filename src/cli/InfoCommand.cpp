/*
 * Describes one font file and says what is wrong with it. InspectFile gathers everything into a
 * FontReport, which goes to standard output as JSON or as text whether or not the file could be
 * read. The list of problems in the same report then decides the exit status, so the output and
 * the status cannot disagree.
 */
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "FontReport.hpp"

#include <iostream>

namespace zarnik::cli {

namespace {

constexpr std::string_view Usage =
    "Usage: zarnik-fnt info FILE [--json]\n"
    "\n"
    "Describes the Zarnik font FILE: its size, its header, its glyph count and, for every\n"
    "glyph, the offset of its pixel bytes, its WidthPixels, WidthBytes, SpaceLeft and\n"
    "SpaceRight and its data size; then what is wrong with the file, each problem as a\n"
    "fixed word and a sentence. The file cannot be read at all when it:\n"
    "  cannotOpen           cannot be opened (the system's reason follows)\n"
    "  notRegularFile       is a directory, FIFO, socket or device\n"
    "  shorterThanHeader    is shorter than the 20-byte header\n"
    "  negativeHeight       has a negative Height\n"
    "  negativeWidthBytes   has a glyph of negative WidthBytes\n"
    "  dataSizeTooLarge     has a glyph whose WidthBytes x Height does not fit in 32 bits\n"
    "  readFailed           gave a read error\n"
    "  outOfMemory          did not fit in memory\n"
    "It can be read, but:\n"
    "  endsInsideGlyph      it is cut short inside a glyph\n"
    "  moreGlyphsThanSlots  it holds more than 223 glyphs\n"
    "  sizeMismatch         its length is not what the header and glyphs read take\n"
    "  widthBytesTooSmall   a glyph's rows hold fewer pixels than it is wide\n"
    "                       (2 x WidthBytes < WidthPixels)\n"
    "\n"
    "Options:\n"
    "  --json   print the same as one JSON document, for scripts\n"
    "  --       ends the options; a FILE after it may start with -\n"
    "\n"
    "Exit status: 0 the file has no problem, 1 it has one (listed) or could not be opened,\n"
    "2 usage error.\n";

// Only a report without problems gives Success. A file that was read but has a flaw fails as well,
// so scripts can use the status alone as a check.
int RunInfo(const Arguments& arguments) {
    ParsedArguments parsed;
    if (const auto answer = AnswerHelpOrMisuse(arguments, {}, {"json"}, Usage, parsed)) {
        return *answer;
    }
    if (parsed.positional.size() != 1) {
        return UsageFailure("info takes exactly one FILE", Usage);
    }
    const std::string& file = parsed.positional[0];
    const FontReport report = InspectFile(file);
    if (parsed.IsSet("json")) {
        std::cout << ReportJson(report);
    } else {
        WriteReportText(report, std::cout);
    }
    // Sends the whole report out before Refusal writes its message, so that the two keep their
    // order when both streams go to the same place.
    std::cout.flush();
    if (report.problems.empty()) {
        return Success;
    }
    // The list cannot be empty here, because that case has returned above, so front() is valid. An
    // unreadable file gets its first problem as the reason.
    if (!report.readable) {
        return Refusal(file + ": " + report.problems.front().text);
    }
    // Here the message gives just the count, such as "3 problems found", since the sentences stand
    // in the report.
    return Refusal(file + ": " + std::to_string(report.problems.size()) +
                   (report.problems.size() == 1 ? " problem" : " problems") +
                   " found, listed in the report");
}

} // namespace

const Command InfoCommand{"info", "describe a font file and what is wrong with it", Usage, RunInfo};

} // namespace zarnik::cli
