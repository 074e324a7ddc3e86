/*
 * Reads a font file and reports on its structure: the header, where each glyph's data lies, and a
 * list of problems. InspectFile opens the path and passes the stream to InspectFont, which walks
 * the glyph records and fills a FontReport. ReportJson and WriteReportText then turn that report
 * into output without touching the file again. Failures become entries in the problem list, and
 * the readable flag tells the writers whether the header and glyphs hold anything. The JSON is
 * built from the innermost values outwards, and each helper is told the depth at which its closing
 * bracket stands.
 */
#include "FontReport.hpp"

#include "FileOutcomeText.hpp"
#include "FontReader.hpp"
#include "RegularFile.hpp"

#include <algorithm>
#include <array>
#include <iomanip>
#include <iterator>
#include <map>
#include <string_view>

namespace zarnik::cli {

namespace {

std::string Text(std::int64_t value) {
    return std::to_string(value);
}

std::string GlyphsWord(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " glyph" : " glyphs");
}

// expectedSize keeps its 0, since only a size mismatch uses it.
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
        // One byte holds two pixels. With WidthBytes 3 a row holds 6, so a glyph 7 pixels wide is
        // reported and one of 6 is not. The product is taken in 64 bits so that a large WidthBytes
        // cannot overflow it.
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

// The report's JSON is written by hand so that info needs no library beyond the standard one.
// Its form is the usual indented one: members sorted by name, four spaces a level.
using JsonMembers = std::map<std::string, std::string>;

std::string Indent(int depth) {
    return std::string(4 * static_cast<std::size_t>(depth), ' ');
}

// Escapes what JSON forbids inside a string: the quote, the backslash and codes below 0x20. Other
// bytes pass unchanged, so UTF-8 text stays UTF-8.
std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\b':
            json += "\\b";
            break;
        case '\f':
            json += "\\f";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (const auto code = static_cast<unsigned char>(c); code < 0x20) {
                constexpr std::string_view Digits = "0123456789abcdef";
                json += "\\u00";
                json += Digits[code >> 4];
                json += Digits[code & 0xF];
            } else {
                json += c;
            }
        }
    }
    return json + '"';
}

// Members and items are already written for the level inside the braces.
std::string JsonObject(const JsonMembers& members, int depth) {
    // Values go in as they are, so a text value must already have passed through JsonString. depth
    // is the level of the closing brace; the members stand one level deeper.
    std::string json = "{\n";
    // The map orders keys by byte value, so capitals come before small letters: WidthPixels
    // precedes dataSize.
    for (auto member = members.begin(); member != members.end(); ++member) {
        json += Indent(depth + 1) + JsonString(member->first) + ": " + member->second;
        // JSON allows no comma after the last member, so the loop looks one ahead.
        json += std::next(member) == members.end() ? "\n" : ",\n";
    }
    return json + Indent(depth) + '}';
}

// An empty list, such as the problems of a sound font, gives just the two brackets on separate
// lines, which is still valid JSON.
std::string JsonArray(const std::vector<std::string>& items, int depth) {
    std::string json = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        json += Indent(depth + 1) + items[i] + (i + 1 == items.size() ? "\n" : ",\n");
    }
    return json + Indent(depth) + ']';
}

std::string HeaderJson(const FontHeader& header, int depth) {
    return JsonObject({{"Height", Text(header.Height)},
                       {"Width", Text(header.Width)},
                       {"A", Text(header.A)},
                       {"B", Text(header.B)},
                       {"C", Text(header.C)}},
                      depth);
}

std::string GlyphJson(int symbolNumber, const InspectedGlyph& glyph, int depth) {
    return JsonObject({{"symbolNumber", Text(symbolNumber)},
                       {"offset", Text(glyph.offset)},
                       {"WidthPixels", Text(glyph.record.WidthPixels)},
                       {"WidthBytes", Text(glyph.record.WidthBytes)},
                       {"SpaceLeft", Text(glyph.record.SpaceLeft)},
                       {"SpaceRight", Text(glyph.record.SpaceRight)},
                       {"dataSize", Text(glyph.dataSize)}},
                      depth);
}

std::string ProblemJson(const FontProblem& problem, int depth) {
    JsonMembers members{{"kind", JsonString(problem.kind)}, {"text", JsonString(problem.text)}};
    // The key is left out for problems of the whole file, so its presence tells a script that one
    // glyph is meant.
    if (problem.symbolNumber > 0) {
        members.emplace("symbolNumber", Text(problem.symbolNumber));
    }
    // In the other kinds expectedSize is an unset 0, which would read as a real size.
    if (problem.kind == "sizeMismatch") {
        members.emplace("expectedSize", Text(problem.expectedSize));
    }
    return JsonObject(members, depth);
}

// One row of the glyph table: the symbol number and the glyph's values, as text.
std::array<std::string, 7> GlyphRow(std::size_t symbolNumber, const InspectedGlyph& glyph) {
    return {Text(static_cast<std::int64_t>(symbolNumber)),
            Text(glyph.offset),
            Text(glyph.record.WidthPixels),
            Text(glyph.record.WidthBytes),
            Text(glyph.record.SpaceLeft),
            Text(glyph.record.SpaceRight),
            Text(glyph.dataSize)};
}

// Each column right-aligned, as wide as its title or its widest value, two blanks apart.
void WriteGlyphTable(const std::vector<InspectedGlyph>& glyphs, std::ostream& out) {
    if (glyphs.empty()) {
        return;
    }
    const std::array<std::string, 7> titles{"Glyph",     "Offset",     "WidthPixels", "WidthBytes",
                                            "SpaceLeft", "SpaceRight", "DataSize"};
    // Offset and DataSize keep room for ten digits, so that small fonts line up as always.
    const std::array<std::size_t, 7> narrowest{5, 10, 11, 10, 9, 10, 10};
    // The rows are kept as text because the first line cannot be written until the last glyph has
    // been measured.
    std::vector<std::array<std::string, 7>> rows;
    // No starting width is less than its title's length (WidthPixels has 11 letters and gets 11),
    // so only the cells need measuring.
    std::array<std::size_t, 7> widths = narrowest;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        rows.push_back(GlyphRow(i + 1, glyphs[i]));
        for (std::size_t column = 0; column < widths.size(); ++column) {
            widths[column] = std::max(widths[column], rows.back()[column].size());
        }
    }
    const auto writeRow = [&](const std::array<std::string, 7>& cells) {
        for (std::size_t column = 0; column < cells.size(); ++column) {
            // The blanks between columns are part of the field: Glyph takes 5, and Offset takes 10
            // + 2 = 12 unless a value is longer. setw holds for one output only, so it is set for
            // each cell and leaves no width behind on out.
            out << std::setw(static_cast<int>(widths[column] + (column == 0 ? 0 : 2)))
                << cells[column];
        }
        out << '\n';
    };
    writeRow(titles);
    for (const std::array<std::string, 7>& row : rows) {
        writeRow(row);
    }
}

} // namespace

FontReport InspectFont(std::FILE* stream) {
    FontReport report;
    report.fileSize = FileSizeOf(stream);
    // The pixel bytes are not needed, since the offsets and sizes below follow from Height and
    // WidthBytes.
    FontReading reading = ReadFont(stream, PixelBlocks::Skip);
    // readable stays false here, so the writers leave out the header and glyphs, which still have
    // their defaults.
    if (!reading.outcome.Loaded()) {
        report.problems.push_back(OutcomeProblem(reading.outcome));
        return report;
    }
    report.readable = true;
    report.header = reading.header;

    // end is the position just past everything counted so far. The next glyph's record starts
    // there, its pixel bytes follow GlyphRecordSize bytes later, and end then moves past them.
    // With WidthBytes 4 and Height 10 that is 40 bytes beyond offset.
    std::int64_t end = static_cast<std::int64_t>(HeaderSize);
    for (GlyphRecord& glyph : reading.glyphs) {
        const std::int64_t dataSize = std::int64_t{glyph.WidthBytes} * reading.header.Height;
        const std::int64_t offset = end + static_cast<std::int64_t>(GlyphRecordSize);
        end = offset + dataSize;
        // The move may empty the record in reading, so WidthBytes has to be used before it.
        report.glyphs.push_back({std::move(glyph), offset, dataSize});
    }

    // A loss leaves the report readable: the glyphs that were read are listed, and the problem
    // stands beside them.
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
    // Works on report.glyphs because the records in reading.glyphs have been moved from.
    AddNarrowRowProblems(report.glyphs, report.problems);
    return report;
}

FontReport InspectFile(const std::filesystem::path& path) {
    const OpenedFile file = OpenRegularFileForReading(path);
    if (!file.stream) {
        // fileSize stays -1 in this report, and both writers then leave the size out.
        FontReport report;
        report.problems.push_back(OutcomeProblem(file.outcome));
        return report;
    }
    FontReport report = InspectFont(file.stream.get());
    // A file without one glyph may be plainly of another kind.
    if (!report.readable || report.glyphs.empty()) {
        if (const ForeignFormat format = RecogniseForeignFile(path);
            format != ForeignFormat::Unknown) {
            const std::int64_t fileSize = report.fileSize;
            // Starting again from an empty report drops the header and any problems already noted,
            // since they come from reading another format's bytes as a font. Only the file size
            // still holds.
            report = FontReport{};
            report.fileSize = fileSize;
            report.problems.push_back({"notZarnikFont", NotZarnikFontText(format, {}), 0});
        }
    }
    return report;
}

std::string ReportJson(const FontReport& report) {
    // readable and problems are in every document; the other members depend on what was read. A
    // script should test readable before it looks for header or glyphs.
    JsonMembers json{{"readable", report.readable ? "true" : "false"}};
    if (report.fileSize >= 0) {
        json.emplace("fileSize", Text(report.fileSize));
    }
    if (report.readable) {
        json.emplace("header", HeaderJson(report.header, 1));
        json.emplace("glyphCount", Text(static_cast<std::int64_t>(report.glyphs.size())));
        std::vector<std::string> glyphs;
        for (std::size_t i = 0; i < report.glyphs.size(); ++i) {
            // The glyphs array closes at level 1, so each object inside it closes at level 2.
            glyphs.push_back(GlyphJson(static_cast<int>(i) + 1, report.glyphs[i], 2));
        }
        json.emplace("glyphs", JsonArray(glyphs, 1));
    }
    std::vector<std::string> problems;
    for (const FontProblem& problem : report.problems) {
        problems.push_back(ProblemJson(problem, 2));
    }
    json.emplace("problems", JsonArray(problems, 1));
    return JsonObject(json, 0) + '\n';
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
        WriteGlyphTable(report.glyphs, out);
    }
    // The section appears even when there is nothing to list, so a reader can tell a font without
    // problems from output that was cut short.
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
