#include "CliSupport.hpp"

#include <algorithm>
#include <iostream>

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

} // namespace zarnik::cli
