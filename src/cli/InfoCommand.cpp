#include "CommandLine.hpp"
#include "Commands.hpp"
#include "FontMessages.hpp"
#include "FontReport.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <iomanip>
#include <iostream>
#include <memory>

namespace zarnik::cli {

namespace {

constexpr std::string_view Usage =
    "Usage: zarnik-fnt info FILE [--json]\n"
    "\n"
    "Describes the Zarnik font FILE: its size, its header, its glyph count and, for every\n"
    "glyph, the offset of its pixel bytes, its WidthPixels, WidthBytes, SpaceLeft and\n"
    "SpaceRight and its data size; then what is wrong with the file:\n"
    "  refused              it cannot be read at all (too short, a negative size, ...)\n"
    "  endsInsideGlyph      it is cut short inside a glyph\n"
    "  moreGlyphsThanSlots  it holds more than 223 glyphs\n"
    "  sizeMismatch         its length is not what the header and glyphs read take\n"
    "  widthBytesTooSmall   a glyph's rows hold fewer pixels than it is wide\n"
    "                       (2 x WidthBytes < WidthPixels)\n"
    "\n"
    "Options:\n"
    "  --json   print the same as one JSON document, for scripts\n"
    "\n"
    "Exit status: 0 the file has no problem, 1 it has one (listed) or could not be opened,\n"
    "2 usage error.\n";

struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

QJsonObject HeaderJson(const FontHeader& header) {
    return {{"Height", header.Height},
            {"Width", header.Width},
            {"A", header.A},
            {"B", header.B},
            {"C", header.C}};
}

QJsonObject GlyphJson(int symbolNumber, const InspectedGlyph& glyph) {
    return {{"symbolNumber", symbolNumber},
            {"offset", static_cast<qint64>(glyph.offset)},
            {"WidthPixels", glyph.record.WidthPixels},
            {"WidthBytes", glyph.record.WidthBytes},
            {"SpaceLeft", glyph.record.SpaceLeft},
            {"SpaceRight", glyph.record.SpaceRight},
            {"dataSize", static_cast<qint64>(glyph.dataSize)}};
}

QJsonObject ProblemJson(const FontProblem& problem) {
    QJsonObject json{{"kind", QString::fromStdString(problem.kind)},
                     {"text", QString::fromStdString(problem.text)}};
    if (problem.symbolNumber > 0) {
        json.insert("symbolNumber", problem.symbolNumber);
    }
    if (problem.kind == "sizeMismatch") {
        json.insert("expectedSize", static_cast<qint64>(problem.expectedSize));
    }
    return json;
}

void PrintJson(const FontReport& report) {
    QJsonObject json{{"readable", report.readable}};
    if (report.fileSize >= 0) {
        json.insert("fileSize", static_cast<qint64>(report.fileSize));
    }
    if (report.readable) {
        json.insert("header", HeaderJson(report.header));
        json.insert("glyphCount", static_cast<int>(report.glyphs.size()));
        QJsonArray glyphs;
        for (std::size_t i = 0; i < report.glyphs.size(); ++i) {
            glyphs.append(GlyphJson(static_cast<int>(i) + 1, report.glyphs[i]));
        }
        json.insert("glyphs", glyphs);
    }
    QJsonArray problems;
    for (const FontProblem& problem : report.problems) {
        problems.append(ProblemJson(problem));
    }
    json.insert("problems", problems);
    std::cout << QJsonDocument(json).toJson(QJsonDocument::Indented).toStdString();
}

void PrintText(const FontReport& report) {
    if (report.fileSize >= 0) {
        std::cout << "File size: " << report.fileSize << " bytes\n";
    }
    if (report.readable) {
        const FontHeader& h = report.header;
        std::cout << "Header: Height " << h.Height << ", Width " << h.Width << ", A " << h.A
                  << ", B " << h.B << ", C " << h.C << '\n'
                  << "Glyphs: " << report.glyphs.size() << '\n';
        if (!report.glyphs.empty()) {
            std::cout << "Glyph      Offset  WidthPixels  WidthBytes  SpaceLeft  SpaceRight"
                         "    DataSize\n";
        }
        for (std::size_t i = 0; i < report.glyphs.size(); ++i) {
            const InspectedGlyph& glyph = report.glyphs[i];
            std::cout << std::setw(5) << i + 1 << std::setw(12) << glyph.offset << std::setw(13)
                      << glyph.record.WidthPixels << std::setw(12) << glyph.record.WidthBytes
                      << std::setw(11) << glyph.record.SpaceLeft << std::setw(12)
                      << glyph.record.SpaceRight << std::setw(12) << glyph.dataSize << '\n';
        }
    }
    if (report.problems.empty()) {
        std::cout << "Problems: none\n";
        return;
    }
    std::cout << "Problems:\n";
    for (const FontProblem& problem : report.problems) {
        std::cout << "  " << problem.kind << ": " << problem.text << '\n';
    }
}

int RunInfo(const Arguments& arguments) {
    QCommandLineParser parser;
    AddOptions(parser, {}, {"json"});
    if (const auto answer = AnswerHelpOrMisuse(parser, arguments, Usage)) {
        return *answer;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        return UsageFailure("info takes exactly one FILE", Usage);
    }
    const std::unique_ptr<std::FILE, FileCloser> stream{std::fopen(PathOf(files[0]).c_str(), "rb")};
    if (!stream) {
        StderrMessages().ShowMessage(texts::CannotOpenForReading, texts::LoadCaption);
        return FileFailed;
    }
    const FontReport report = InspectFont(stream.get());
    if (parser.isSet("json")) {
        PrintJson(report);
    } else {
        PrintText(report);
    }
    std::cout.flush();
    if (report.problems.empty()) {
        return Success;
    }
    return Refusal(files[0].toStdString() + ": " + std::to_string(report.problems.size()) +
                   (report.problems.size() == 1 ? " problem" : " problems") +
                   " found, listed in the report");
}

} // namespace

const Command InfoCommand{"info", "describe a font file and what is wrong with it", Usage, RunInfo};

} // namespace zarnik::cli
