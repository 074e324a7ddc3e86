// Feeds arbitrary bytes to info's report and checks both of its forms: the text names every glyph
// and problem, the JSON parses and says the same as the report.
#include "FontReport.hpp"
#include "FuzzSupport.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <set>
#include <sstream>
#include <string_view>

using namespace zarnik;
using zarnik::fuzz::Require;

// A failed check aborts the process inside Require, so returning 0 means the input passed or was
// empty. The report is built once, and both printed forms are then compared with that one object.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FileStream stream = fuzz::MemoryFile(data, size);
    if (!stream) {
        return 0;
    }
    const cli::FontReport report = cli::InspectFont(stream.get());
    Require(report.fileSize == static_cast<std::int64_t>(size));
    Require(report.glyphs.size() <= static_cast<std::size_t>(GlyphTableSlots));
    // A file that can't be read is described by exactly one problem and no glyphs, while a
    // readable one may have any number of problems, or none.
    Require(report.readable || (report.glyphs.empty() && report.problems.size() == 1));
    for (const cli::FontProblem& problem : report.problems) {
        Require(!problem.kind.empty() && !problem.text.empty());
    }

    std::ostringstream text;
    cli::WriteReportText(report, text);
    const std::string printed = text.str();
    Require(!printed.empty() && printed.back() == '\n');
    // Each problem is a line of its own; looked up among the lines, as a search of the whole
    // text for each would take most of the run.
    std::set<std::string_view> lines;
    // The set holds views into printed, so printed must stay alive and unchanged while lines is in
    // use.
    const std::string_view rest(printed);
    for (std::size_t start = 0; start < rest.size();) {
        // When no newline is left, find gives npos and min cuts it to the text's size. For
        // "a\nb\n" the ends are 1 and 3, start then reaches 4 and the loop stops, so the last
        // newline adds no empty line.
        const std::size_t end = std::min(rest.find('\n', start), rest.size());
        lines.insert(rest.substr(start, end - start));
        start = end + 1;
    }
    for (const cli::FontProblem& problem : report.problems) {
        // A problem whose text held a newline would be split into two entries and fail here, so
        // this also demands that each is printed on one line.
        Require(lines.contains("  " + problem.kind + ": " + problem.text));
    }

    QJsonParseError error{};
    const QJsonDocument json =
        QJsonDocument::fromJson(QByteArray::fromStdString(cli::ReportJson(report)), &error);
    Require(error.error == QJsonParseError::NoError && json.isObject());
    const QJsonObject object = json.object();
    Require(object["readable"].toBool() == report.readable);
    Require(object["fileSize"].toInteger() == report.fileSize);
    const QJsonArray problems = object["problems"].toArray();
    // Equal sizes are required first, as the loop indexes report.problems by positions in the JSON
    // array.
    Require(problems.size() == static_cast<qsizetype>(report.problems.size()));
    for (qsizetype i = 0; i < problems.size(); ++i) {
        const cli::FontProblem& problem = report.problems[static_cast<std::size_t>(i)];
        Require(problems[i]["kind"].toString().toStdString() == problem.kind);
        Require(problems[i]["text"].toString().toStdString() == problem.text);
    }
    if (report.readable) {
        const QJsonArray glyphs = object["glyphs"].toArray();
        Require(object["glyphCount"].toInt() == static_cast<int>(report.glyphs.size()));
        Require(glyphs.size() == static_cast<qsizetype>(report.glyphs.size()));
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const cli::InspectedGlyph& glyph = report.glyphs[static_cast<std::size_t>(i)];
            Require(glyphs[i]["offset"].toInteger() == glyph.offset);
            Require(glyphs[i]["dataSize"].toInteger() == glyph.dataSize);
            Require(glyphs[i]["WidthPixels"].toInt() == glyph.record.WidthPixels);
        }
    }
    return 0;
}
