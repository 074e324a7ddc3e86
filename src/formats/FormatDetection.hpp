#pragma once

#include "BitmapFont.hpp"
#include "PngReader.hpp"

#include <cstdint>
#include <span>

namespace zarnik::formats {

enum class SourceFormat { Unknown, Bdf, Pcf, Psf, Png };

// By the first bytes, never by the name. A gzip stream is Unknown here: it is unpacked first.
SourceFormat DetectFormat(std::span<const std::uint8_t> bytes);

// Reads a font of any of the formats, unpacking one gzip stream around a BDF, PCF or PSF first.
// NotAFont for anything else.
BitmapRead ReadBitmapFont(std::span<const std::uint8_t> bytes, const PngOptions& options);

} // namespace zarnik::formats
