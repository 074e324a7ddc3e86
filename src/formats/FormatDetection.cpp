/*
 * Chooses a reader from a font's bytes, after unpacking one gzip layer. ReadBitmapFont has to test
 * for gzip before it calls DetectFormat, which has no value for it, and then hands back the chosen
 * reader's result unchanged.
 */
#include "FormatDetection.hpp"

#include "BdfReader.hpp"
#include "Gunzip.hpp"
#include "PcfReader.hpp"
#include "PsfReader.hpp"

namespace zarnik::formats {

namespace {

BitmapRead NotAFont() {
    return {ReadOutcome::Damage(ReadOutcomeCode::NotAFont, "", ""), {}};
}

} // namespace

SourceFormat DetectFormat(std::span<const std::uint8_t> bytes) {
    if (LooksLikePcf(bytes)) {
        return SourceFormat::Pcf;
    }
    if (LooksLikePsf(bytes)) {
        return SourceFormat::Psf;
    }
    if (LooksLikePng(bytes)) {
        return SourceFormat::Png;
    }
    if (LooksLikeBdf(bytes)) {
        return SourceFormat::Bdf;
    }
    return SourceFormat::Unknown;
}

BitmapRead ReadBitmapFont(std::span<const std::uint8_t> bytes, const PngOptions& options) {
    if (IsGzip(bytes)) {
        // The cap applies to the unpacked size, so a small stream cannot grow without bound. A
        // failed unpacking keeps its own outcome instead of becoming NotAFont.
        Gunzipped unpacked = Gunzip(bytes, MaxInputBytes);
        if (!unpacked.outcome.Done()) {
            return {unpacked.outcome, {}};
        }
        const std::span<const std::uint8_t> inner(unpacked.bytes);
        switch (DetectFormat(inner)) {
        case SourceFormat::Bdf:
            return ReadBdf(inner);
        case SourceFormat::Pcf:
            return ReadPcf(inner);
        case SourceFormat::Psf:
            return ReadPsf(inner);
        // A PNG is read only when bare, so one inside gzip is refused, as is a second gzip layer,
        // which is Unknown here.
        case SourceFormat::Png:
        case SourceFormat::Unknown:
            return NotAFont();
        }
    }
    switch (DetectFormat(bytes)) {
    case SourceFormat::Bdf:
        return ReadBdf(bytes);
    case SourceFormat::Pcf:
        return ReadPcf(bytes);
    case SourceFormat::Psf:
        return ReadPsf(bytes);
    case SourceFormat::Png:
        return ReadPng(bytes, options);
    case SourceFormat::Unknown:
        break;
    }
    return NotAFont();
}

} // namespace zarnik::formats
