#pragma once

#include "FontTypes.hpp"
#include "GatheredWriter.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace zarnik {

// The header and a glyph's record as the file holds them, into HeaderSize and GlyphRecordSize
// bytes.
void PutHeaderBytes(std::uint8_t* bytes, const FontHeader& header);
void PutRecordBytes(std::uint8_t* bytes, const GlyphRecord& glyph);

// Writes the header and the glyphs in table order to stream, adding the structure log line of
// every part written to logLines. False as soon as a write fails.
bool WriteFont(std::FILE* stream, const FontHeader& header, const std::vector<GlyphRecord>& glyphs,
               std::vector<std::string>& logLines);

// The same to a file descriptor, in a few large writes whose write-back to disk starts while
// the next ones are made. False, with errno set, as soon as a write fails.
bool WriteFontGathered(int fd, const FontHeader& header, const std::vector<GlyphRecord>& glyphs,
                       std::vector<std::string>& logLines,
                       std::size_t batchBytes = GatheredWriter::DefaultBatchBytes);

} // namespace zarnik
