#include "FontReader.hpp"

#include "LittleEndian.hpp"
#include "ReadInParts.hpp"
#include "StructureLog.hpp"

#include <array>
#include <cerrno>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <sys/mman.h>

namespace zarnik {

namespace {

FontReading Refused(FileOutcome outcome) {
    FontReading reading;
    reading.outcome = outcome;
    return reading;
}

// A short read where the measured size promised the bytes is an I/O error, not the file's end.
int ReadError(std::FILE* stream) {
    return std::ferror(stream) && errno != 0 ? errno : EIO;
}

FontReading ReadFailure(int error) {
    return Refused(FileOutcome::SystemError(FileOutcomeCode::ReadFailed, error));
}

FontReading ReadFailure(std::FILE* stream) {
    return ReadFailure(ReadError(stream));
}

bool ReadExactly(std::FILE* stream, void* buffer, std::size_t size) {
    return size == 0 || std::fread(buffer, 1, size, stream) == size;
}

// Reads bytes at a file offset, or returns the system's error. Straight from the file where the
// stream has one: one call per record, where seeking the stream costs a second one and a refill
// of its buffer.
int ReadAt(std::FILE* stream, std::int64_t offset, std::span<std::uint8_t> bytes) {
    if (const int fd = ::fileno(stream); fd >= 0) {
        return ReadFileAt(fd, bytes.data(), bytes.size(), offset);
    }
    if (fseeko(stream, static_cast<off_t>(offset), SEEK_SET) != 0 ||
        !ReadExactly(stream, bytes.data(), bytes.size())) {
        return ReadError(stream);
    }
    return 0;
}

// The header and the glyph records; the pixel blocks are stepped over.
FontReading ReadRecords(std::FILE* stream, std::int64_t size) {
    std::array<std::uint8_t, HeaderSize> headerBytes{};
    if (const int error = ReadAt(stream, 0, headerBytes); error != 0) {
        return ReadFailure(error);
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
        if (const int error = ReadAt(stream, position, recordBytes); error != 0) {
            return ReadFailure(error);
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
        reading.glyphs.push_back(std::move(glyph));
    }
    return reading;
}

// The size of a huge page on the machines the editor runs on.
constexpr std::size_t HugePageBytes = std::size_t{2} << 20;

// Memory for the pixels of a whole font. A large font asks for huge pages where the kernel
// offers them, and then costs a few dozen page faults instead of one every 4 KiB; without them
// it works the same. A small one takes ordinary memory, which the allocator reuses.
std::shared_ptr<std::uint8_t[]> AllocatePixelBlock(std::size_t size) {
    if (size < HugePageBytes) {
        return std::make_unique_for_overwrite<std::uint8_t[]>(size);
    }
    void* memory =
        ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::bad_alloc();
    }
    ::madvise(memory, size, MADV_HUGEPAGE);
    return {static_cast<std::uint8_t*>(memory),
            [size](std::uint8_t* bytes) { ::munmap(bytes, size); }};
}

// Reads everything from the first record to the end of the last glyph read into one block, in
// one go (in a few parts at once when it is large and the stream is a file), and points every
// glyph's Pixels at its part of it. The block starts with room for the header, so that every
// byte lies at its file offset within a page: copies between the block and the page cache then
// run between equally aligned addresses, which is several times faster. Returns 0 or the
// system's error.
int ReadPixelBlocks(std::FILE* stream, FontReading& reading) {
    std::size_t end = HeaderSize;
    for (const GlyphRecord& glyph : reading.glyphs) {
        end += GlyphRecordSize + static_cast<std::size_t>(glyph.WidthBytes) *
                                     static_cast<std::size_t>(reading.header.Height);
    }
    if (end == HeaderSize) {
        return 0;
    }
    const std::shared_ptr<std::uint8_t[]> block = AllocatePixelBlock(end);
    const int fd = ::fileno(stream);
    if (fd >= 0 && end - HeaderSize >= ReadInPartsFromBytes) {
        if (const int error = ReadInParts(fd, block.get(), HeaderSize, end); error != 0) {
            return error;
        }
    } else if (fseeko(stream, static_cast<off_t>(HeaderSize), SEEK_SET) != 0 ||
               !ReadExactly(stream, block.get() + HeaderSize, end - HeaderSize)) {
        return ReadError(stream);
    }
    std::size_t offset = HeaderSize;
    for (GlyphRecord& glyph : reading.glyphs) {
        offset += GlyphRecordSize;
        const std::size_t dataSize = static_cast<std::size_t>(glyph.WidthBytes) *
                                     static_cast<std::size_t>(reading.header.Height);
        glyph.Pixels =
            PixelBytes(std::shared_ptr<const std::uint8_t>(block, block.get() + offset), dataSize);
        offset += dataSize;
    }
    return 0;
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
        FontReading reading = ReadRecords(stream, size);
        if (reading.outcome.Loaded() && pixels == PixelBlocks::Read) {
            if (const int error = ReadPixelBlocks(stream, reading); error != 0) {
                return ReadFailure(error);
            }
        }
        return reading;
    } catch (const std::bad_alloc&) {
        return Refused({FileOutcomeCode::OutOfMemory});
    }
}

} // namespace zarnik
