#pragma once

#include "FileOutcome.hpp"

#include <cstdint>
#include <filesystem>
#include <span>

namespace zarnik {

// What a file that is no Zarnik font plainly is, judged by its first bytes.
enum class ForeignFormat {
    // Nothing that its first bytes make plain.
    Unknown,
    Png,
    Bdf,
    Pcf,
    Psf1,
    Psf2,
    Gzip,
    // An ELF program or library.
    Program,
};

// The first bytes a file is judged by.
inline constexpr std::size_t ForeignFormatPrefix = 16;

ForeignFormat RecogniseForeignFormat(std::span<const std::uint8_t> firstBytes);
// The same for the first bytes of the file at path; Unknown when it cannot be read.
ForeignFormat RecogniseForeignFile(const std::filesystem::path& path);

// Whether a reading found no glyph at all, so that the file may be of another kind.
bool WorthRecognising(const FileOutcome& outcome);
// Whether a reading that failed found nothing a Zarnik font would hold: the header itself is
// refused, or the first glyph is.
bool NoZarnikGlyphFound(const FileOutcome& outcome);
// What a reading that found no glyph shows the file to be; Unknown for any other reading.
ForeignFormat RecogniseAfterReading(const std::filesystem::path& path, const FileOutcome& outcome);

// A font format that the import reads.
bool IsImportableFormat(ForeignFormat format);

} // namespace zarnik
