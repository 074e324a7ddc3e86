#include "CliSupport.hpp"

#include "AtomicFileSave.hpp"

#include <algorithm>
#include <iostream>
#include <system_error>

namespace zarnik::cli {

void StderrMessages::ShowMessage(const std::string& text, const std::string& caption) {
    std::cerr << "zarnik-fnt: " << caption << ": " << text << '\n';
}

void PrintLines(const MemoryStructureLog& log) {
    for (const std::string& line : log.Lines()) {
        std::cout << line << '\n';
    }
    std::cout.flush();
}

int UsageFailure(std::string_view problem, std::string_view usage) {
    std::cerr << "zarnik-fnt: " << problem << "\n\n" << usage;
    return UsageError;
}

bool IsHelp(const Arguments& arguments) {
    return std::any_of(arguments.begin(), arguments.end(),
                       [](std::string_view a) { return a == "--help" || a == "-h"; });
}

void Tell(std::string_view text) {
    std::cerr << "zarnik-fnt: " << text << '\n';
}

int Refusal(std::string_view problem) {
    Tell(problem);
    return FileFailed;
}

bool SaveBytes(const std::filesystem::path& target, std::string_view bytes) {
    const AtomicSaveResult result = SaveFileAtomically(target, [bytes](std::FILE* stream) {
        return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    });
    if (result.outcome == AtomicSaveResult::Outcome::Saved) {
        return true;
    }
    Tell(target.string() + " was not written: " + std::generic_category().message(result.error) +
         ". A file already there is unchanged.");
    return false;
}

} // namespace zarnik::cli
