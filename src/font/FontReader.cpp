#include "FontReader.hpp"

#include "LittleEndian.hpp"
#include "StructureLog.hpp"

#include <array>
#include <cerrno>
#include <limits>
#include <new>

namespace zarnik {

namespace {

FontReading Refused(FileOutcome outcome) {
    FontReading reading;
    reading.outcome = outcome;
    return reading;
}

// A short read where the measured size promised the bytes is an I/O error, not the file's end.
FontReading ReadFailure(std::FILE* stream) {
    const int error = std::ferror(stream) && errno != 0 ? errno : EIO;
    return Refused(FileOutcome::SystemError(FileOutcomeCode::ReadFailed, error));
}

bool ReadExactly(std::FILE* stream, void* buffer, std::size_t size) {
    return size == 0 || std::fread(buffer, 1, size, stream) == size;
}

FontReading ReadGlyphs(std::FILE* stream, std::int64_t size, PixelBlocks pixels) {
    std::array<std::uint8_t, HeaderSize> headerBytes{};
    if (!ReadExactly(stream, headerBytes.data(), headerBytes.size())) {
        return ReadFailure(stream);
    }
    FontReading reading;
    reading.header = {ReadInt32LE(&headerBytes[0]), ReadInt32LE(&headerBytes[4]),
                      ReadInt32LE(&headerBytes[8]), ReadInt32LE(&headerBytes[12]),
                      ReadInt32LE(&headerBytes[16])};
    if (reading.header.Height < 0) {
        return Refused(
            FileOutcome::Damage(FileOutcomeCode::NegativeHeight, 0, reading.header.Height));
    }
    reading.logLines.push_back(HeaderLine(reading.header));

    std::int64_t position = HeaderSize;
    while (position < size) {
        const int symbolNumber = static_cast<int>(reading.glyphs.size()) + 1;
        if (symbolNumber > GlyphTableSlots) {
            reading.outcome = {FileOutcomeCode::MoreGlyphsThanSlots};
            break;
        }
        if (size - position < static_cast<std::int64_t>(GlyphRecordSize)) {
            reading.outcome =
                FileOutcome::Damage(FileOutcomeCode::EndsInsideGlyph, symbolNumber, 0);
            break;
        }
        std::array<std::uint8_t, GlyphRecordSize> recordBytes{};
        if (!ReadExactly(stream, recordBytes.data(), recordBytes.size())) {
            return ReadFailure(stream);
        }
        position += GlyphRecordSize;

        GlyphRecord glyph{ReadInt32LE(&recordBytes[0]),
                          ReadInt32LE(&recordBytes[4]),
                          ReadInt32LE(&recordBytes[8]),
                          ReadInt32LE(&recordBytes[12]),
                          {}};
        if (glyph.WidthBytes < 0) {
            return Refused(FileOutcome::Damage(FileOutcomeCode::NegativeWidthBytes, symbolNumber,
                                               glyph.WidthBytes));
        }
        const std::int64_t dataSize = std::int64_t{glyph.WidthBytes} * reading.header.Height;
        if (dataSize > std::numeric_limits<std::int32_t>::max()) {
            return Refused(
                FileOutcome::Damage(FileOutcomeCode::DataSizeTooLarge, symbolNumber, dataSize));
        }
        // Checked before allocating, so a damaged size can never ask for more than the file has.
        if (dataSize > size - position) {
            reading.outcome =
                FileOutcome::Damage(FileOutcomeCode::EndsInsideGlyph, symbolNumber, 0);
            break;
        }
        reading.logLines.push_back(
            GlyphLine(symbolNumber, position, glyph, static_cast<std::int32_t>(dataSize)));
        position += dataSize;
        if (pixels == PixelBlocks::Skip) {
            // The size measured at the start holds the block, so stepping over it cannot go past
            // the end.
            if (dataSize > 0 && fseeko(stream, static_cast<off_t>(position), SEEK_SET) != 0) {
                return ReadFailure(stream);
            }
        } else {
            glyph.Pixels.resize(static_cast<std::size_t>(dataSize));
            if (!ReadExactly(stream, glyph.Pixels.data(), glyph.Pixels.size())) {
                return ReadFailure(stream);
            }
        }
        reading.glyphs.push_back(std::move(glyph));
    }
    return reading;
}

} // namespace

std::int64_t FileSizeOf(std::FILE* stream) {
    const off_t position = ftello(stream);
    if (position < 0 || fseeko(stream, 0, SEEK_END) != 0) {
        return -1;
    }
    const off_t size = ftello(stream);
    if (fseeko(stream, position, SEEK_SET) != 0) {
        return -1;
    }
    return size;
}

FontReading ReadFont(std::FILE* stream, PixelBlocks pixels) {
    errno = 0;
    const std::int64_t size = FileSizeOf(stream);
    if (size < 0) {
        return ReadFailure(stream);
    }
    if (size < static_cast<std::int64_t>(HeaderSize)) {
        return Refused({FileOutcomeCode::ShorterThanHeader});
    }
    try {
        return ReadGlyphs(stream, size, pixels);
    } catch (const std::bad_alloc&) {
        return Refused({FileOutcomeCode::OutOfMemory});
    }
}

} // namespace zarnik
