/*
 * Guesses what kind of file was given when it does not read as a Zarnik font, by comparing its
 * first bytes with a table of signatures. RecogniseAfterReading ties the parts together: it lets
 * the outcome of the reading decide whether a look is worthwhile, and only then opens the file
 * again by its path. Whatever cannot be opened or matched ends as Unknown.
 */
#include "ForeignFormat.hpp"

#include "RegularFile.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace zarnik {

namespace {

struct Signature {
    std::string_view bytes;
    ForeignFormat format;
};

// Lengths are given explicitly, so the views do not depend on a terminating zero. Two literals are
// split because a hex escape takes in every hex digit after it: the f of fcp and the E of ELF
// would become part of the number. The first bytes all differ, so at most one entry can match and
// the order is free.
constexpr std::array<Signature, 7> Signatures{{
    {std::string_view("\x89PNG\r\n\x1a\n", 8), ForeignFormat::Png},
    {std::string_view("STARTFONT", 9), ForeignFormat::Bdf},
    {std::string_view("\x01"
                      "fcp",
                      4),
     ForeignFormat::Pcf},
    {std::string_view("\x72\xb5\x4a\x86", 4), ForeignFormat::Psf2},
    {std::string_view("\x36\x04", 2), ForeignFormat::Psf1},
    {std::string_view("\x1f\x8b", 2), ForeignFormat::Gzip},
    {std::string_view("\x7f"
                      "ELF",
                      4),
     ForeignFormat::Program},
}};

} // namespace

ForeignFormat RecogniseForeignFormat(std::span<const std::uint8_t> firstBytes) {
    for (const Signature& signature : Signatures) {
        // The length is checked first, so that the comparison stays inside a short or empty input.
        if (firstBytes.size() >= signature.bytes.size() &&
            std::equal(signature.bytes.begin(), signature.bytes.end(), firstBytes.begin(),
                       [](char expected, std::uint8_t byte) {
                           // Where char is signed, '\x89' is -119 and would never equal the byte
                           // 137 without the cast.
                           return static_cast<std::uint8_t>(expected) == byte;
                       })) {
            return signature.format;
        }
    }
    return ForeignFormat::Unknown;
}

ForeignFormat RecogniseForeignFile(const std::filesystem::path& path) {
    const OpenedFile file = OpenRegularFileForReading(path);
    if (!file.stream) {
        return ForeignFormat::Unknown;
    }
    std::array<std::uint8_t, ForeignFormatPrefix> first{};
    const std::size_t read = std::fread(first.data(), 1, first.size(), file.stream.get());
    // Only the bytes really read are passed on; the zeros after them in the array are not judged.
    return RecogniseForeignFormat(std::span(first.data(), read));
}

bool WorthRecognising(const FileOutcome& outcome) {
    if (outcome.NotOpened() || outcome.code == FileOutcomeCode::ReadFailed ||
        outcome.code == FileOutcomeCode::OutOfMemory) {
        return false;
    }
    // A file that ends inside its first glyph is looked at too, even if the reading counts as
    // loaded.
    return !outcome.Loaded() ||
           (outcome.code == FileOutcomeCode::EndsInsideGlyph && outcome.symbolNumber == 1);
}

bool NoZarnikGlyphFound(const FileOutcome& outcome) {
    switch (outcome.code) {
    case FileOutcomeCode::NegativeHeight:
        return true;
    // These can strike at any glyph; past the first one, the glyphs before it were read.
    case FileOutcomeCode::NegativeWidthBytes:
    case FileOutcomeCode::DataSizeTooLarge:
        return outcome.symbolNumber == 1;
    default:
        return false;
    }
}

ForeignFormat RecogniseAfterReading(const std::filesystem::path& path, const FileOutcome& outcome) {
    return WorthRecognising(outcome) ? RecogniseForeignFile(path) : ForeignFormat::Unknown;
}

bool IsImportableFormat(ForeignFormat format) {
    return format == ForeignFormat::Bdf || format == ForeignFormat::Pcf ||
           format == ForeignFormat::Psf1 || format == ForeignFormat::Psf2 ||
           format == ForeignFormat::Png;
}

} // namespace zarnik
