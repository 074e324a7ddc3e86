// Feeds arbitrary bytes to the font reader and checks what it accepts: every glyph whole, the
// table within its slots, one log line per glyph, and a file read without loss written back
// byte for byte.
#include "FontDocument.hpp"
#include "FontWriter.hpp"
#include "FuzzSupport.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using zarnik::fuzz::Require;

namespace {

// Writes the document to a growing memory buffer and compares that with the input. Only for a load
// that is Done: one that lost something has no claim to give the same bytes back.
void CheckRoundTrip(const zarnik::FontDocument& document, const std::uint8_t* data,
                    std::size_t size) {
    char* written = nullptr;
    std::size_t writtenSize = 0;
    std::FILE* stream = ::open_memstream(&written, &writtenSize);
    Require(stream != nullptr);
    std::vector<std::string> lines;
    const bool ok = zarnik::WriteFont(stream, document.Header(), document.Glyphs(), lines);
    // The stream sets written and writtenSize for good only when flushed or closed, and the buffer
    // may move as it grows. So the close comes before owned takes the pointer, which the caller
    // has to free.
    std::fclose(stream);
    const std::unique_ptr<char, decltype(&std::free)> owned(written, &std::free);
    Require(ok);
    // Sizes are compared first, so memcmp can't run past the shorter buffer.
    Require(writtenSize == size && std::memcmp(written, data, size) == 0);
    // One line for the header and one for each glyph: three glyphs make four lines.
    Require(lines.size() == 1 + document.Glyphs().size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zarnik::FileStream stream = zarnik::fuzz::MemoryFile(data, size);
    if (!stream) {
        return 0;
    }

    zarnik::FontDocument document;
    zarnik::MemoryStructureLog log;
    const zarnik::FileOutcome outcome = document.LoadFont(stream.get(), log);

    Require(document.GlyphCount() <= zarnik::GlyphTableSlots);
    if (!outcome.Loaded()) {
        // A refused load must leave neither a half-filled document nor log lines behind.
        Require(!document.HasHeader() && document.GlyphCount() == 0 && log.Lines().empty());
        return 0;
    }
    Require(log.Lines().size() == 1 + static_cast<std::size_t>(document.GlyphCount()));
    for (const zarnik::GlyphRecord& glyph : document.Glyphs()) {
        Require(glyph.Pixels.size() == static_cast<std::size_t>(glyph.WidthBytes) *
                                           static_cast<std::size_t>(document.Header().Height));
    }
    if (outcome.Done()) {
        CheckRoundTrip(document, data, size);
    }
    return 0;
}
