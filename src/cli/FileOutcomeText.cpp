/*
 * Turns the outcome of reading or writing a font file into words: fixed code names for scripts and
 * English sentences for people. The two report functions sit on top. They choose the text, send it
 * to standard error behind the program's name and the path, and hand the caller a bool. Texts for
 * saving fall back on the texts for loading where the two agree, and the text for a file that is
 * no Zarnik font builds on them too. The texts leave out the path, so a font report can use them
 * as well.
 */
#include "FileOutcomeText.hpp"

#include "FontTypes.hpp"

#include <cstring>
#include <iostream>
#include <locale.h>

namespace zarnik::cli {

namespace {

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

// Zero takes the plural, so a file that ends inside its first glyph gives "0 glyphs".
std::string GlyphsWord(std::int64_t count) {
    return Number(count) + (count == 1 ? " glyph" : " glyphs");
}

// Regular and Other leave the switch and share the general sentence after it. There is no default
// label, so a compiler can warn when FileType gains a value that is not handled here.
std::string TypeText(FileType type) {
    switch (type) {
    case FileType::Directory:
        return "is a directory, not a regular file";
    case FileType::Fifo:
        return "is a FIFO (named pipe), not a regular file";
    case FileType::Socket:
        return "is a socket, not a regular file";
    case FileType::CharacterDevice:
        return "is a character device, not a regular file";
    case FileType::BlockDevice:
        return "is a block device, not a regular file";
    case FileType::SymbolicLink:
        return "is a symbolic link, not a regular file";
    case FileType::Regular:
    case FileType::Other:
        break;
    }
    return "is not a regular file";
}

void Tell(std::string_view path, const std::string& text) {
    std::cerr << "zarnik-fnt: " << path << ": " << text << '\n';
}

} // namespace

// The locale object is made once, on the first call, and kept for the rest of the run. The text is
// copied into a string, so a caller never holds strerror_l's own buffer.
std::string EnglishReason(int error) {
    // The tools that draw text set the locale from the environment; their messages stay English.
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // newlocale gives a null locale when it fails, and strerror_l must not be called with one.
    // Error 2 then simply reads "error 2".
    return english != static_cast<locale_t>(0) ? ::strerror_l(error, english)
                                               : "error " + Number(error);
}

// The views point at string literals, so they stay valid for the whole run. Respelling a word
// breaks the scripts that compare it.
std::string_view OutcomeCodeName(FileOutcomeCode code) {
    switch (code) {
    case FileOutcomeCode::Done:
        return "done";
    case FileOutcomeCode::EndsInsideGlyph:
        return "endsInsideGlyph";
    case FileOutcomeCode::MoreGlyphsThanSlots:
        return "moreGlyphsThanSlots";
    case FileOutcomeCode::NoFileName:
        return "noFileName";
    case FileOutcomeCode::NoFont:
        return "noFont";
    case FileOutcomeCode::CannotOpen:
        return "cannotOpen";
    case FileOutcomeCode::NotRegularFile:
        return "notRegularFile";
    case FileOutcomeCode::ShorterThanHeader:
        return "shorterThanHeader";
    case FileOutcomeCode::NegativeHeight:
        return "negativeHeight";
    case FileOutcomeCode::NegativeWidthBytes:
        return "negativeWidthBytes";
    case FileOutcomeCode::DataSizeTooLarge:
        return "dataSizeTooLarge";
    case FileOutcomeCode::ReadFailed:
        return "readFailed";
    case FileOutcomeCode::WriteFailed:
        return "writeFailed";
    case FileOutcomeCode::OutOfMemory:
        return "outOfMemory";
    }
    return "unknown";
}

std::string LoadOutcomeText(const FileOutcome& outcome) {
    // Ends the texts of failures met while the content was being read. The two losses,
    // EndsInsideGlyph and MoreGlyphsThanSlots, go without it because part of the font can still be
    // used.
    const std::string notRead = "; nothing was read";
    switch (outcome.code) {
    case FileOutcomeCode::Done:
        return "read";
    case FileOutcomeCode::EndsInsideGlyph:
        // symbolNumber counts from 1, so the whole glyphs are one fewer: 2 gives "inside glyph 2;
        // the 1 glyph before it can be used".
        return "the file ends inside glyph " + Number(outcome.symbolNumber) + "; the " +
               GlyphsWord(outcome.symbolNumber - 1) + " before it can be used";
    case FileOutcomeCode::MoreGlyphsThanSlots:
        return "the file holds more than " + Number(GlyphTableSlots) + " glyphs; only the first " +
               Number(GlyphTableSlots) + " can be used";
    case FileOutcomeCode::NoFileName:
        return "the file name is empty";
    case FileOutcomeCode::NoFont:
        return "there is no font";
    case FileOutcomeCode::CannotOpen:
        return EnglishReason(outcome.error);
    case FileOutcomeCode::NotRegularFile:
        return TypeText(outcome.fileType);
    case FileOutcomeCode::ShorterThanHeader:
        return "the file is shorter than the " + Number(HeaderSize) + "-byte header" + notRead;
    case FileOutcomeCode::NegativeHeight:
        return "the header's Height is negative (" + Number(outcome.value) + ")" + notRead;
    case FileOutcomeCode::NegativeWidthBytes:
        return "glyph " + Number(outcome.symbolNumber) + " has a negative WidthBytes (" +
               Number(outcome.value) + ")" + notRead;
    case FileOutcomeCode::DataSizeTooLarge:
        return "the data size of glyph " + Number(outcome.symbolNumber) +
               " (WidthBytes x Height = " + Number(outcome.value) + ") does not fit in 32 bits" +
               notRead;
    case FileOutcomeCode::ReadFailed:
    case FileOutcomeCode::WriteFailed:
        return "read error: " + EnglishReason(outcome.error) + notRead;
    case FileOutcomeCode::OutOfMemory:
        return "out of memory while reading" + notRead;
    }
    return "unknown outcome";
}

std::string SaveOutcomeText(const FileOutcome& outcome) {
    switch (outcome.code) {
    case FileOutcomeCode::Done:
        return "written";
    case FileOutcomeCode::CannotOpen:
        return "cannot be written: " + EnglishReason(outcome.error) + "; nothing was written";
    case FileOutcomeCode::NotRegularFile:
        return TypeText(outcome.fileType) + "; nothing was written";
    case FileOutcomeCode::WriteFailed:
        return "was not written: " + EnglishReason(outcome.error) +
               "; a file already there is unchanged";
    case FileOutcomeCode::OutOfMemory:
        return "was not written: out of memory; a file already there is unchanged";
    // Codes without wording of their own here, such as NoFileName and NoFont, read the same for
    // saving as for loading.
    default:
        return LoadOutcomeText(outcome);
    }
}

namespace {

std::string FormatName(ForeignFormat format) {
    switch (format) {
    case ForeignFormat::Png:
        return "a PNG image";
    case ForeignFormat::Bdf:
        return "a BDF font";
    case ForeignFormat::Pcf:
        return "a PCF font";
    case ForeignFormat::Psf1:
    case ForeignFormat::Psf2:
        return "a PSF font";
    case ForeignFormat::Gzip:
        return "a gzip-compressed file";
    case ForeignFormat::Program:
        return "a program (ELF)";
    case ForeignFormat::Unknown:
        break;
    }
    // NotZarnikFontText tests for Unknown before it calls this, so the empty name does not end up
    // in its sentence.
    return {};
}

} // namespace

std::string NotZarnikFontText(ForeignFormat format, const FileOutcome& outcome) {
    // The outcome matters in this branch alone. With a recognised format a caller may pass an
    // empty one, as InspectFile does.
    if (format == ForeignFormat::Unknown) {
        return "does not look like a Zarnik font: " + LoadOutcomeText(outcome);
    }
    return "does not look like a Zarnik font: it is " + FormatName(format) + "; nothing was read";
}

bool ReportLoad(std::string_view path, const FileOutcome& outcome) {
    const ForeignFormat format =
        RecogniseAfterReading(std::filesystem::path(std::string(path)), outcome);
    // This test stands before the others, so a foreign or glyphless file gets one message and
    // counts as refused, whatever Loaded() would say.
    if (format != ForeignFormat::Unknown || NoZarnikGlyphFound(outcome)) {
        Tell(path, NotZarnikFontText(format, outcome));
        return false;
    }
    // A loss is printed here and can still return true, since Loaded() and not Done() decides the
    // result.
    if (!outcome.Done()) {
        Tell(path, LoadOutcomeText(outcome));
    }
    return outcome.Loaded();
}

// Unlike a load, a save has no partial success: only Done is true, and it prints nothing.
bool ReportSave(std::string_view path, const FileOutcome& outcome) {
    if (!outcome.Done()) {
        Tell(path, SaveOutcomeText(outcome));
    }
    return outcome.Done();
}

} // namespace zarnik::cli
