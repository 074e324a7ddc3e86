/*
 * Builds the font's file image in memory and prints it as C source. FileBytes lays out the header
 * and then the glyph records, noting in offsets where each record starts. WriteCSource refuses an
 * empty font or one whose text would grow too large, then writes a descriptive comment, the byte
 * array and the offset array. Both arrays come from the same FileBytes call, so the offsets match
 * the printed bytes.
 */
#include "CSourceWriter.hpp"

#include "ExportGlyphs.hpp"
#include "FontWriter.hpp"

#include <vector>

namespace zarnik::formats {

namespace {

// The bytes SaveFont writes, and where each glyph's record starts among them.
std::vector<std::uint8_t> FileBytes(const FontDocument& document,
                                    std::vector<std::uint32_t>& offsets) {
    // The header takes the first HeaderSize bytes, so the first glyph's offset equals HeaderSize.
    std::vector<std::uint8_t> bytes(HeaderSize);
    PutHeaderBytes(bytes.data(), document.Header());
    for (const GlyphRecord& glyph : document.Glyphs()) {
        // Taken before the resize, since afterwards size() would point past the record's fixed
        // fields.
        const std::size_t start = bytes.size();
        offsets.push_back(static_cast<std::uint32_t>(start));
        bytes.resize(start + GlyphRecordSize);
        PutRecordBytes(bytes.data() + start, glyph);
        bytes.insert(bytes.end(), glyph.Pixels.begin(), glyph.Pixels.end());
    }
    return bytes;
}

} // namespace

ExportResult WriteCSource(const FontDocument& document, const ExportOptions& options) {
    ExportResult result;
    if (document.GlyphCount() == 0) {
        result.refusal = ExportRefusal{ExportRefusalKind::NoGlyphToExport};
        return result;
    }
    std::vector<std::uint32_t> offsets;
    const std::vector<std::uint8_t> bytes = FileBytes(document, offsets);
    // Each byte is written as "0xAB, ".
    if (bytes.size() > static_cast<std::size_t>(LargestExport) / 6) {
        result.refusal = ExportRefusal{ExportRefusalKind::OutputTooLarge};
        return result;
    }
    const std::string& name = options.name;
    std::string& out = result.bytes;
    out.reserve(bytes.size() * 6 + offsets.size() * 12 + 1024);
    out += "/* The Zarnik font " + name + " as the bytes of its .fnt file.\n";
    out += " * Height " + std::to_string(document.Header().Height) + ", " +
           std::to_string(document.GlyphCount()) + " glyphs, map " +
           CommentText(PortableMapText(options.map)) + ".\n";
    out += " * The file is a header of five little-endian int32 (Height, Width, A, B, C), then\n"
           " * each glyph: WidthPixels, WidthBytes, SpaceLeft, SpaceRight (int32 LE), then\n"
           " * WidthBytes x Height bytes, rows top first, two pixels a byte, the left one in the\n"
           " * high nibble, 0 ground to 15 ink. " +
           name + "_offsets[n] is where glyph n's record starts. */\n";
    out += "#include <stdint.h>\n\n";
    out += "const uint8_t " + name + "[" + std::to_string(bytes.size()) + "] = {\n";
    AppendCBytes(out, bytes.data(), bytes.size());
    out +=
        "\n};\n\nconst uint32_t " + name + "_offsets[" + std::to_string(offsets.size()) + "] = {\n";
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // The separator goes before the number, so no comma follows the last one: entry 0 gets the
        // indent, entry 8 a comma and a new line, entry 9 a comma and a space.
        out += (i % 8 == 0 ? (i == 0 ? "    " : ",\n    ") : ", ") + std::to_string(offsets[i]);
    }
    out += "\n};\n";
    result.unusedCharacters = UnusedCharacters(document, options.map);
    return result;
}

} // namespace zarnik::formats
