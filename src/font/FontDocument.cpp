#include "FontDocument.hpp"

#include "AtomicFileSave.hpp"
#include "FontMessages.hpp"
#include "FontReader.hpp"
#include "FontWriter.hpp"

#include <algorithm>
#include <memory>

namespace zarnik {

namespace {

struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

std::int64_t DataSize(const GlyphRecord& glyph, std::int32_t height) {
    return std::int64_t{glyph.WidthBytes} * height;
}

} // namespace

bool FontDocument::LoadFont(const std::filesystem::path& path, StructureLog& log,
                            MessageSink& messages) {
    FreeFont();
    const std::unique_ptr<std::FILE, FileCloser> stream{std::fopen(path.c_str(), "rb")};
    if (!stream) {
        messages.ShowMessage(texts::CannotOpenForReading, texts::LoadCaption);
        return false;
    }
    return LoadFont(stream.get(), log, messages);
}

bool FontDocument::LoadFont(std::FILE* stream, StructureLog& log, MessageSink& messages) {
    FreeFont();
    FontReading reading = ReadFont(stream);
    if (reading.accepted) {
        header_ = reading.header;
        glyphTable_ = std::move(reading.glyphs);
        for (const std::string& line : reading.logLines) {
            log.AppendLine(line);
        }
    }
    if (reading.message) {
        messages.ShowMessage(*reading.message, texts::LoadCaption);
    }
    return reading.accepted;
}

bool FontDocument::SaveFont(const std::filesystem::path& path, StructureLog& log,
                            MessageSink& messages) const {
    if (path.empty() || !header_) {
        return false;
    }
    std::vector<std::string> lines;
    const AtomicSaveResult result = SaveFileAtomically(
        path, [&](std::FILE* stream) { return WriteFont(stream, *header_, glyphTable_, lines); });
    switch (result.outcome) {
    case AtomicSaveResult::Outcome::Saved:
        for (const std::string& line : lines) {
            log.AppendLine(line);
        }
        return true;
    case AtomicSaveResult::Outcome::OpenFailed:
        messages.ShowMessage(texts::CannotOpenForSaving, texts::SaveCaption);
        return false;
    case AtomicSaveResult::Outcome::WriteFailed:
        messages.ShowMessage(texts::NotSaved(result.error), texts::SaveCaption);
        return false;
    }
    return false;
}

void FontDocument::FreeFont() {
    glyphTable_.clear();
    glyphTable_.shrink_to_fit();
    header_.reset();
}

bool FontDocument::NewFont(const FontHeader& header, std::vector<GlyphRecord> glyphs) {
    const auto fits = [&header](const GlyphRecord& glyph) {
        return glyph.WidthBytes >= 0 &&
               glyph.Pixels.size() == static_cast<std::size_t>(DataSize(glyph, header.Height));
    };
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
