#pragma once

#include "CliSupport.hpp"

#include <QCommandLineParser>
#include <QString>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace zarnik::cli {

// Adds options that take a value ("--font FAMILY", "-o OUT") and flags ("--bold").
void AddOptions(QCommandLineParser& parser, std::initializer_list<const char*> valued,
                std::initializer_list<const char*> flags = {});

// Reads a command's arguments with Qt's parser; -h and --help are always known, as "help".
// Returns the problem when an argument is not UTF-8, an option is unknown or lacks its value.
std::optional<std::string> ParseOptions(QCommandLineParser& parser, const Arguments& arguments);

// ParseOptions, then the answers that end a command before it runs: the usage text for --help
// (Success), or the problem and the usage text for a bad command line (UsageError). None when the
// command is to run.
std::optional<int> AnswerHelpOrMisuse(QCommandLineParser& parser, const Arguments& arguments,
                                      std::string_view usage);

// The first of these options that is missing or empty, as the user writes it ("-o", "--font");
// none when all have a value.
std::optional<std::string> MissingOption(const QCommandLineParser& parser,
                                         std::initializer_list<const char*> names);

// A whole number from min to max written in decimal, or none.
std::optional<int> WholeNumber(const QString& text, int min, int max);

// A file name as the user gave it, for the file system.
std::filesystem::path PathOf(const QString& argument);

} // namespace zarnik::cli
