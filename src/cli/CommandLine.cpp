#include "CommandLine.hpp"

#include "Utf8.hpp"

#include <QFile>
#include <QStringList>

#include <cstring>
#include <iostream>

namespace zarnik::cli {

void AddOptions(QCommandLineParser& parser, std::initializer_list<const char*> valued,
                std::initializer_list<const char*> flags) {
    for (const char* option : valued) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(option), {}, "value"));
    }
    for (const char* flag : flags) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(flag)));
    }
}

std::optional<std::string> ParseOptions(QCommandLineParser& parser, const Arguments& arguments) {
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    // The parser takes the first element for the program's name.
    QStringList list{QStringLiteral("zarnik-fnt")};
    for (std::string_view argument : arguments) {
        // Qt would put U+FFFD in place of broken bytes without a word.
        if (!DecodeUtf8(argument)) {
            return "the argument '" + std::string(argument) + "' is not valid UTF-8 text";
        }
        list.append(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
    }
    if (!parser.parse(list)) {
        return parser.errorText().toStdString();
    }
    return std::nullopt;
}

std::optional<int> AnswerHelpOrMisuse(QCommandLineParser& parser, const Arguments& arguments,
                                      std::string_view usage) {
    if (const auto problem = ParseOptions(parser, arguments)) {
        return UsageFailure(*problem, usage);
    }
    if (parser.isSet("help")) {
        std::cout << usage;
        return Success;
    }
    return std::nullopt;
}

std::optional<std::string> MissingOption(const QCommandLineParser& parser,
                                         std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (parser.value(QString::fromLatin1(name)).isEmpty()) {
            return (std::strlen(name) == 1 ? "-" : "--") + std::string(name);
        }
    }
    return std::nullopt;
}

std::optional<int> WholeNumber(const QString& text, int min, int max) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

std::filesystem::path PathOf(const QString& argument) {
    return std::filesystem::path(QFile::encodeName(argument).toStdString());
}

} // namespace zarnik::cli
