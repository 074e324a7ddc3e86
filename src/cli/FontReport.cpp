#include "FontReport.hpp"

#include "FileOutcomeText.hpp"
#include "FontReader.hpp"
#include "RegularFile.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <iomanip>

namespace zarnik::cli {

namespace {

std::string Text(std::int64_t value) {
    return std::to_string(value);
}

std::string GlyphsWord(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " glyph" : " glyphs");
}

FontProblem OutcomeProblem(const FileOutcome& outcome) {
    return {std::string(OutcomeCodeName(outcome.code)), LoadOutcomeText(outcome),
            outcome.symbolNumber};
}

// A row of 2 x WidthBytes pixels that is narrower than the glyph leaves its last columns
// without data.
void AddNarrowRowProblems(const std::vector<InspectedGlyph>& glyphs,
                          std::vector<FontProblem>& problems) {
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphRecord& glyph = glyphs[i].record;
        if (2 * std::int64_t{glyph.WidthBytes} < glyph.WidthPixels) {
            const int symbolNumber = static_cast<int>(i) + 1;
            problems.push_back({"widthBytesTooSmall",
                                "glyph " + Text(symbolNumber) + " is " + Text(glyph.WidthPixels) +
                                    " pixels wide, but its rows of " + Text(glyph.WidthBytes) +
                                    " bytes hold only " + Text(2 * std::int64_t{glyph.WidthBytes}) +
                                    " pixels",
                                symbolNumber});
        }
    }
}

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

} // namespace

FontReport InspectFont(std::FILE* stream) {
    FontReport report;
    report.fileSize = FileSizeOf(stream);
    FontReading reading = ReadFont(stream, PixelBlocks::Skip);
    if (!reading.outcome.Loaded()) {
        report.problems.push_back(OutcomeProblem(reading.outcome));
        return report;
    }
    report.readable = true;
    report.header = reading.header;

    std::int64_t end = static_cast<std::int64_t>(HeaderSize);
    for (GlyphRecord& glyph : reading.glyphs) {
        const std::int64_t dataSize = std::int64_t{glyph.WidthBytes} * reading.header.Height;
        const std::int64_t offset = end + static_cast<std::int64_t>(GlyphRecordSize);
        end = offset + dataSize;
        report.glyphs.push_back({std::move(glyph), offset, dataSize});
    }

    if (reading.outcome.IsLoss()) {
        report.problems.push_back(OutcomeProblem(reading.outcome));
    }
    if (end != report.fileSize) {
        report.problems.push_back(
            {"sizeMismatch",
             "the file is " + Text(report.fileSize) + " bytes long, but its header and the " +
                 GlyphsWord(report.glyphs.size()) + " read take " + Text(end) + "; " +
                 Text(report.fileSize - end) + " bytes are left unread",
             0, end});
    }
    AddNarrowRowProblems(report.glyphs, report.problems);
    return report;
}

FontReport InspectFile(const std::filesystem::path& path) {
    const OpenedFile file = OpenRegularFileForReading(path);
    if (!file.stream) {
        FontReport report;
        report.problems.push_back(OutcomeProblem(file.outcome));
        return report;
    }
    return InspectFont(file.stream.get());
}

std::string ReportJson(const FontReport& report) {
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
    return QJsonDocument(json).toJson(QJsonDocument::Indented).toStdString();
}

void WriteReportText(const FontReport& report, std::ostream& out) {
    if (report.fileSize >= 0) {
        out << "File size: " << report.fileSize << " bytes\n";
    }
    if (report.readable) {
        const FontHeader& h = report.header;
        out << "Header: Height " << h.Height << ", Width " << h.Width << ", A " << h.A << ", B "
            << h.B << ", C " << h.C << '\n'
            << "Glyphs: " << report.glyphs.size() << '\n';
        if (!report.glyphs.empty()) {
            out << "Glyph      Offset  WidthPixels  WidthBytes  SpaceLeft  SpaceRight"
                   "    DataSize\n";
        }
        for (std::size_t i = 0; i < report.glyphs.size(); ++i) {
            const InspectedGlyph& glyph = report.glyphs[i];
            out << std::setw(5) << i + 1 << std::setw(12) << glyph.offset << std::setw(13)
                << glyph.record.WidthPixels << std::setw(12) << glyph.record.WidthBytes
                << std::setw(11) << glyph.record.SpaceLeft << std::setw(12)
                << glyph.record.SpaceRight << std::setw(12) << glyph.dataSize << '\n';
        }
    }
    if (report.problems.empty()) {
        out << "Problems: none\n";
        return;
    }
    out << "Problems:\n";
    for (const FontProblem& problem : report.problems) {
        out << "  " << problem.kind << ": " << problem.text << '\n';
    }
}

} // namespace zarnik::cli
