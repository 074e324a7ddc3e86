#pragma once

#include "CliSupport.hpp"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnik::cli {

using OptionNames = std::initializer_list<std::string_view>;

// A command line taken apart. Everything is bytes as the system passed them; only the values
// a command reads as text need be UTF-8 (see Utf8Values).
struct ParsedArguments {
    std::vector<std::string> positional;
    // The last value of each valued option given, and an empty value for each flag given.
    std::map<std::string, std::string, std::less<>> options;
    bool help = false;

    bool IsSet(std::string_view name) const { return options.find(name) != options.end(); }
    // Empty when the option was not given.
    std::string Value(std::string_view name) const;
};

// The one parser of every command. Options are "--name VALUE", "--name=VALUE", "-n VALUE" and
// "-nVALUE" for a one-letter name, and flags "--name"; "-h" and "--help" ask for the usage text.
// "--" ends the options: what follows it, and every argument that does not start with "-" (or
// is "-" alone), is positional. The problem, when an option is unknown or lacks its value.
std::optional<std::string> ParseArguments(const Arguments& arguments, OptionNames valued,
                                          OptionNames flags, ParsedArguments& parsed);

// ParseArguments, then the answers that end a command before it runs: the usage text for --help
// (Success), or the problem and the usage text for a bad command line (UsageError). None when the
// command is to run.
std::optional<int> AnswerHelpOrMisuse(const Arguments& arguments, OptionNames valued,
                                      OptionNames flags, std::string_view usage,
                                      ParsedArguments& parsed);

// The first of these options that is missing or empty, as the user writes it ("-o", "--font");
// none when all have a value.
std::optional<std::string> MissingOption(const ParsedArguments& parsed, OptionNames names);

// The first of these options whose value is not UTF-8 text, as a problem to tell; none when all
// given are.
std::optional<std::string> NotUtf8Option(const ParsedArguments& parsed, OptionNames names);

// A whole number from min to max written in decimal, or none.
std::optional<int> WholeNumber(std::string_view text, int min, int max);

// "-o" or "--font": how the user writes the option.
std::string OptionSpelling(std::string_view name);

} // namespace zarnik::cli
