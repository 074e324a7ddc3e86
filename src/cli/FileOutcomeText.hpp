#pragma once

#include "FileOutcome.hpp"
#include "ForeignFormat.hpp"

#include <string>
#include <string_view>

namespace zarnik::cli {

// The system's reason for an errno, in English whatever the locale.
std::string EnglishReason(int error);

// A fixed word for scripts: cannotOpen, notRegularFile, shorterThanHeader, negativeHeight,
// negativeWidthBytes, dataSizeTooLarge, readFailed, outOfMemory, endsInsideGlyph,
// moreGlyphsThanSlots, writeFailed, noFileName, noFont; done when nothing went wrong.
std::string_view OutcomeCodeName(FileOutcomeCode code);

// What became of reading a file, in English, without the file's name: "No such file or
// directory", "the file ends inside glyph 3; the 2 glyphs before it are used".
std::string LoadOutcomeText(const FileOutcome& outcome);
std::string SaveOutcomeText(const FileOutcome& outcome);
// The text for a file that does not look like a Zarnik font: what it plainly is (format), or
// else what reading it found.
std::string NotZarnikFontText(ForeignFormat format, const FileOutcome& outcome);

// Prints "zarnik-fnt: PATH: what happened" on standard error unless the outcome is Done, saying so
// when the file does not look like a Zarnik font. True when the document holds the file (whole
// or with a loss), or the file was written.
bool ReportLoad(std::string_view path, const FileOutcome& outcome);
bool ReportSave(std::string_view path, const FileOutcome& outcome);

} // namespace zarnik::cli
