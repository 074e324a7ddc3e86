#include "FontWriter.hpp"

#include "LittleEndian.hpp"
#include "StructureLog.hpp"

#include <array>

namespace zarnik {

namespace {

bool WriteBytes(std::FILE* stream, const void* bytes, std::size_t size) {
    return size == 0 || std::fwrite(bytes, 1, size, stream) == size;
}

} // namespace

bool WriteFont(std::FILE* stream, const FontHeader& header, const std::vector<GlyphRecord>& glyphs,
               std::vector<std::string>& logLines) {
    std::array<std::uint8_t, HeaderSize> headerBytes{};
    WriteInt32LE(&headerBytes[0], header.Height);
    WriteInt32LE(&headerBytes[4], header.Width);
    WriteInt32LE(&headerBytes[8], header.A);
    WriteInt32LE(&headerBytes[12], header.B);
    WriteInt32LE(&headerBytes[16], header.C);
    if (!WriteBytes(stream, headerBytes.data(), headerBytes.size())) {
        return false;
    }
    logLines.push_back(HeaderLine(header));

    std::int64_t position = HeaderSize;
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        const GlyphRecord& glyph = glyphs[index];
        std::array<std::uint8_t, GlyphRecordSize> recordBytes{};
        WriteInt32LE(&recordBytes[0], glyph.WidthPixels);
        WriteInt32LE(&recordBytes[4], glyph.WidthBytes);
        WriteInt32LE(&recordBytes[8], glyph.SpaceLeft);
        WriteInt32LE(&recordBytes[12], glyph.SpaceRight);
        if (!WriteBytes(stream, recordBytes.data(), recordBytes.size())) {
            return false;
        }
        position += GlyphRecordSize;
        // The document keeps every glyph at WidthBytes x Height bytes, so this is all of Pixels.
        const std::int64_t dataSize = std::int64_t{glyph.WidthBytes} * header.Height;
        logLines.push_back(GlyphLine(static_cast<std::int32_t>(index), position, glyph,
                                     static_cast<std::int32_t>(dataSize)));
        if (!WriteBytes(stream, glyph.Pixels.data(), static_cast<std::size_t>(dataSize))) {
            return false;
        }
        position += dataSize;
    }
    return true;
}

} // namespace zarnik
