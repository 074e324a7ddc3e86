/*
 * Holds the output and exit status helpers that commands share. Problems go to standard error and
 * reports to standard output, so the two can be redirected apart; the failure helpers return the
 * status to exit with.
 */
#include "CliSupport.hpp"

#include "AtomicFileSave.hpp"
#include "FileOutcomeText.hpp"

#include <algorithm>
#include <iostream>

namespace zarnik::cli {

void PrintLines(const MemoryStructureLog& log) {
    for (const std::string& line : log.Lines()) {
        std::cout << line << '\n';
    }
    std::cout.flush();
}

int UsageFailure(std::string_view problem, std::string_view usage) {
    // Every usage text starts "Usage: zarnik-fnt COMMAND ".
    constexpr std::string_view Start = "Usage: zarnik-fnt ";
    // Capped at the text's length because substr throws beyond it. "Usage: zarnik-fnt capture
    // FILE" leaves "capture".
    std::string_view command = usage.substr(std::min(usage.size(), Start.size()));
    command = command.substr(0, command.find_first_of(" \n"));
    std::cerr << "zarnik-fnt: " << problem << "\nTry 'zarnik-fnt " << command << " --help'.\n";
    return UsageError;
}

void Tell(std::string_view text) {
    std::cerr << "zarnik-fnt: " << text << '\n';
}

int Refusal(std::string_view problem) {
    Tell(problem);
    return FileFailed;
}

bool OutputWritten() {
    // A stream stays failed, so this also catches an earlier write that went wrong.
    if (std::cout.flush()) {
        return true;
    }
    Tell("standard output: could not be written");
    return false;
}

bool SaveBytes(const std::filesystem::path& target, std::string_view bytes) {
    if (target.empty()) {
        return ReportSave(target.native(), {FileOutcomeCode::NoFileName});
    }
    return ReportSave(target.native(), SaveBytesAtomically(target, bytes));
}

} // namespace zarnik::cli
