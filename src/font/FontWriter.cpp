/*
 * Serialises a font into one layout by two routes: a 20-byte header, then for each glyph a 16-byte
 * record followed by its pixel rows. One route sends each piece through a stdio stream, the other
 * queues pointers in a GatheredWriter over a bare descriptor. Both share the helpers that lay out
 * the fields, but each has its own loop that counts the file position and adds log lines, so a
 * change of layout has to reach both. Closing the stream or descriptor stays with the caller.
 */
#include "FontWriter.hpp"

#include "LittleEndian.hpp"
#include "StructureLog.hpp"

#include <array>

namespace zarnik {

namespace {

// An item size of 1 makes fwrite return a byte count, so a partial write shows as a smaller
// number. Size 0 succeeds without a call, as for a glyph without pixels.
bool WriteBytes(std::FILE* stream, const void* bytes, std::size_t size) {
    return size == 0 || std::fwrite(bytes, 1, size, stream) == size;
}

} // namespace

void PutHeaderBytes(std::uint8_t* bytes, const FontHeader& header) {
    WriteInt32LE(&bytes[0], header.Height);
    WriteInt32LE(&bytes[4], header.Width);
    WriteInt32LE(&bytes[8], header.A);
    WriteInt32LE(&bytes[12], header.B);
    WriteInt32LE(&bytes[16], header.C);
}

void PutRecordBytes(std::uint8_t* bytes, const GlyphRecord& glyph) {
    WriteInt32LE(&bytes[0], glyph.WidthPixels);
    WriteInt32LE(&bytes[4], glyph.WidthBytes);
    WriteInt32LE(&bytes[8], glyph.SpaceLeft);
    WriteInt32LE(&bytes[12], glyph.SpaceRight);
}

bool WriteFont(std::FILE* stream, const FontHeader& header, const std::vector<GlyphRecord>& glyphs,
               std::vector<std::string>& logLines) {
    std::array<std::uint8_t, HeaderSize> headerBytes{};
    PutHeaderBytes(headerBytes.data(), header);
    if (!WriteBytes(stream, headerBytes.data(), headerBytes.size())) {
        return false;
    }
    logLines.push_back(HeaderLine(header));

    std::int64_t position = HeaderSize;
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        const GlyphRecord& glyph = glyphs[index];
        std::array<std::uint8_t, GlyphRecordSize> recordBytes{};
        PutRecordBytes(recordBytes.data(), glyph);
        if (!WriteBytes(stream, recordBytes.data(), recordBytes.size())) {
            return false;
        }
        // Moved past the record first, so that the log line gets the offset of the pixels. The
        // first glyph's pixels start at 20 + 16 = 36; if they take 40 bytes, the second glyph's
        // start at 76 + 16 = 92.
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

bool WriteFontGathered(int fd, const FontHeader& header, const std::vector<GlyphRecord>& glyphs,
                       std::vector<std::string>& logLines, std::size_t batchBytes) {
    // The header and every record in one block, so that the writes point into it.
    std::vector<std::uint8_t> fields(HeaderSize + GlyphRecordSize * glyphs.size());
    PutHeaderBytes(fields.data(), header);
    GatheredWriter writer(fd, batchBytes);
    if (!writer.Add(fields.data(), HeaderSize)) {
        return false;
    }
    logLines.push_back(HeaderLine(header));

    std::int64_t position = HeaderSize;
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        const GlyphRecord& glyph = glyphs[index];
        // Record 2 starts at 20 + 16 x 2 = 52. The block got its full size up front and must not
        // grow in this loop, since the writer holds pointers to the records already queued.
        std::uint8_t* record = fields.data() + HeaderSize + GlyphRecordSize * index;
        PutRecordBytes(record, glyph);
        position += GlyphRecordSize;
        const std::int64_t dataSize = std::int64_t{glyph.WidthBytes} * header.Height;
        logLines.push_back(GlyphLine(static_cast<std::int32_t>(index), position, glyph,
                                     static_cast<std::int32_t>(dataSize)));
        // The glyph is const here, so data() points straight at its bytes, even in a block shared
        // with other glyphs, and makes no copy.
        if (!writer.Add(record, GlyphRecordSize) ||
            !writer.Add(glyph.Pixels.data(), static_cast<std::size_t>(dataSize))) {
            return false;
        }
        position += dataSize;
    }
    // The last, partly filled batch is still only queued at this point, so success is known only
    // after this call.
    return writer.Finish();
}

} // namespace zarnik
