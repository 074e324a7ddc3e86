/*
 * Splits command lines into options and positional arguments and checks option values. Commands
 * enter through AnswerHelpOrMisuse, which fills a ParsedArguments or gives the exit status to end
 * with; afterwards they test that result with MissingOption, NotUtf8Option and WholeNumber.
 * Problems are returned as text, which the caller reports.
 */
#include "CommandLine.hpp"

#include "Utf8.hpp"

#include <algorithm>
#include <charconv>
#include <iostream>

namespace zarnik::cli {

namespace {

bool Contains(OptionNames names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::string ParsedArguments::Value(std::string_view name) const {
    const auto found = options.find(name);
    return found != options.end() ? found->second : std::string();
}

std::string OptionSpelling(std::string_view name) {
    return (name.size() == 1 ? "-" : "--") + std::string(name);
}

// Makes one pass and stops at the first problem, leaving in parsed what was read before it.
std::optional<std::string> ParseArguments(const Arguments& arguments, OptionNames valued,
                                          OptionNames flags, ParsedArguments& parsed) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--") {
            parsed.positional.insert(parsed.positional.end(), arguments.begin() + i + 1,
                                     arguments.end());
            break;
        }
        if (argument.size() < 2 || argument[0] != '-') {
            parsed.positional.emplace_back(argument);
            continue;
        }
        // Parsing goes on after a help request, so an unknown option later in the line still ends
        // in a usage error.
        if (argument == "-h" || argument == "--help") {
            parsed.help = true;
            continue;
        }
        const bool isLong = argument[1] == '-';
        std::string_view name = argument.substr(isLong ? 2 : 1);
        std::optional<std::string_view> attached;
        if (isLong) {
            if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
                attached = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
        } else if (name.size() > 1) {
            // The rest of a one-dash argument is its value: "-oOUT" gives o the value OUT, and
            // "-bold" is read as b with "old".
            attached = name.substr(1);
            name = name.substr(0, 1);
        }
        // One-letter options are written with one dash, the others with two.
        const bool spelledRight = isLong == (name.size() > 1);
        // A flag given a value, such as "--bold=1", does not match here and ends as an unknown
        // option, as does "--o" for its single letter.
        if (spelledRight && Contains(flags, name) && !attached) {
            parsed.options[std::string(name)].clear();
        } else if (spelledRight && Contains(valued, name)) {
            if (!attached) {
                if (i + 1 == arguments.size()) {
                    return "Missing value after '" + std::string(argument) + "'.";
                }
                // Takes the next argument whatever it looks like, so "-o --help" names a file
                // "--help" and asks for no help. Advancing i keeps it from being read again.
                attached = arguments[++i];
            }
            parsed.options[std::string(name)] = std::string(*attached);
        } else {
            return "Unknown option '" + std::string(name) + "'.";
        }
    }
    return std::nullopt;
}

std::optional<int> AnswerHelpOrMisuse(const Arguments& arguments, OptionNames valued,
                                      OptionNames flags, std::string_view usage,
                                      ParsedArguments& parsed) {
    if (const auto problem = ParseArguments(arguments, valued, flags, parsed)) {
        return UsageFailure(*problem, usage);
    }
    if (parsed.help) {
        std::cout << usage;
        return Success;
    }
    return std::nullopt;
}

std::optional<std::string> MissingOption(const ParsedArguments& parsed, OptionNames names) {
    for (std::string_view name : names) {
        // An empty value such as "--font=" counts as missing too.
        if (parsed.Value(name).empty()) {
            return OptionSpelling(name);
        }
    }
    return std::nullopt;
}

std::optional<std::string> NotUtf8Option(const ParsedArguments& parsed, OptionNames names) {
    for (std::string_view name : names) {
        // Options not given are skipped, so this does not replace MissingOption.
        if (parsed.IsSet(name) && !charmap::DecodeUtf8(parsed.Value(name))) {
            return "the value of " + OptionSpelling(name) + " is not valid UTF-8 text";
        }
    }
    return std::nullopt;
}

std::optional<int> WholeNumber(std::string_view text, int min, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to fill the whole text: "12a" stops early, and "+5", " 5" and the empty text
    // do not parse. A value too large for int sets error.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

} // namespace zarnik::cli
