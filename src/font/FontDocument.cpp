/*
 * Moves a whole font between a file and memory, and guards what the document may hold. Loading
 * empties the document first, lets the reader build a separate result and takes that over only
 * when its outcome counts as loaded. Saving hands the header and glyph table to the writer and
 * changes neither. The methods here that accept glyphs from a caller check them against the height
 * before storing anything.
 */
#include "FontDocument.hpp"

#include "AtomicFileSave.hpp"
#include "FontReader.hpp"
#include "FontWriter.hpp"
#include "RegularFile.hpp"

#include <algorithm>

namespace zarnik {

namespace {

// Widened before multiplying: WidthBytes 65536 at height 65536 gives 4294967296, which would
// overflow 32 bits.
std::int64_t DataSize(const GlyphRecord& glyph, std::int32_t height) {
    return std::int64_t{glyph.WidthBytes} * height;
}

} // namespace

FileOutcome FontDocument::LoadFont(const std::filesystem::path& path, StructureLog& log,
                                   NamedLinks links) {
    FreeFont();
    const OpenedFile file = OpenRegularFileForReading(path, links);
    if (!file.stream) {
        return file.outcome;
    }
    return LoadFont(file.stream.get(), log);
}

FileOutcome FontDocument::LoadFont(std::FILE* stream, StructureLog& log) {
    FreeFont();
    FontReading reading = ReadFont(stream);
    if (reading.outcome.Loaded()) {
        header_ = reading.header;
        glyphTable_ = std::move(reading.glyphs);
        for (const std::string& line : reading.logLines) {
            log.AppendLine(line);
        }
    }
    return reading.outcome;
}

FileOutcome FontDocument::SaveFont(const std::filesystem::path& path, StructureLog& log) const {
    if (path.empty()) {
        return {FileOutcomeCode::NoFileName};
    }
    if (!header_) {
        return {FileOutcomeCode::NoFont};
    }
    // The writer's lines wait here until the outcome is known, because the log must not describe a
    // file that was not written.
    std::vector<std::string> lines;
    const FileOutcome outcome = SaveFileAtomicallyThroughDescriptor(
        path, [&](int fd) { return WriteFontGathered(fd, *header_, glyphTable_, lines); });
    if (outcome.Done()) {
        for (const std::string& line : lines) {
            log.AppendLine(line);
        }
    }
    return outcome;
}

void FontDocument::FreeFont() {
    glyphTable_.clear();
    // clear() alone keeps the capacity; this asks for the table's memory back too.
    glyphTable_.shrink_to_fit();
    header_.reset();
}

bool FontDocument::NewFont(const FontHeader& header, std::vector<GlyphRecord> glyphs) {
    const auto fits = [&header](const GlyphRecord& glyph) {
        return glyph.WidthBytes >= 0 &&
               glyph.Pixels.size() == static_cast<std::size_t>(DataSize(glyph, header.Height));
    };
    // The height is tested before fits runs, as fits casts the product to an unsigned size and
    // needs both factors non-negative.
    if (header.Height < 0 || glyphs.size() > static_cast<std::size_t>(GlyphTableSlots) ||
        !std::all_of(glyphs.begin(), glyphs.end(), fits)) {
        return false;
    }
    header_ = header;
    glyphTable_ = std::move(glyphs);
    return true;
}

bool FontDocument::ReplaceGlyph(int index, GlyphRecord glyph, std::int32_t height) {
    if (!header_ || index < 0 || index >= GlyphCount() || glyph.WidthBytes < 0 || height < 0) {
        return false;
    }
    // The index is valid, so a count of 1 means the replaced glyph is the only one and the font
    // can take over its height.
    if (height != header_->Height && GlyphCount() > 1) {
        return false;
    }
    if (glyph.Pixels.size() != static_cast<std::size_t>(DataSize(glyph, height))) {
        return false;
    }
    header_->Height = height;
    glyphTable_[static_cast<std::size_t>(index)] = std::move(glyph);
    return true;
}

} // namespace zarnik
