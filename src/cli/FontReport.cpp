#include "FontReport.hpp"

#include "FontReader.hpp"

namespace zarnik::cli {

namespace {

std::string Text(std::int64_t value) {
    return std::to_string(value);
}

std::string GlyphsWord(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " glyph" : " glyphs");
}

FontProblem LossProblem(FontLoss loss, std::size_t glyphsRead) {
    if (loss == FontLoss::EndsInsideGlyph) {
        const int cutGlyph = static_cast<int>(glyphsRead) + 1;
        return {"endsInsideGlyph",
                "the file ends inside glyph " + Text(cutGlyph) + "; the " + GlyphsWord(glyphsRead) +
                    " before it can be used",
                cutGlyph};
    }
    return {"moreGlyphsThanSlots", "the file holds more than " + Text(GlyphTableSlots) +
                                       " glyphs; only the first " + Text(GlyphTableSlots) +
                                       " can be used"};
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

} // namespace

FontReport InspectFont(std::FILE* stream) {
    FontReport report;
    report.fileSize = FileSizeOf(stream);
    FontReading reading = ReadFont(stream);
    if (!reading.accepted) {
        report.problems.push_back({"refused", reading.message.value_or("")});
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

    if (reading.loss != FontLoss::None) {
        report.problems.push_back(LossProblem(reading.loss, report.glyphs.size()));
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

} // namespace zarnik::cli
