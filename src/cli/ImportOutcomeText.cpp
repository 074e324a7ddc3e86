/*
 * Puts the result of reading a foreign font into words. The outcome's code picks the sentence, and
 * its other fields fill in the numbers, the part and the place. Faults within the data go through
 * Damaged, which names the format and puts Place's position before the detail, while the remaining
 * sentences are phrased to follow the file's name and a colon.
 */
#include "ImportOutcomeText.hpp"

#include "FileOutcomeText.hpp"

namespace zarnik::cli {

namespace {

using formats::ReadOutcome;
using formats::ReadOutcomeCode;

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

// "glyph 3 (line 40): " or "line 12: ", as far as the outcome knows.
std::string Place(const ReadOutcome& outcome) {
    std::string place;
    // A negative glyph means that none is known; 0 is the first glyph and must still be named.
    if (outcome.glyph >= 0) {
        // Counted from 1, as the other messages count glyphs.
        place = "glyph " + Number(outcome.glyph + 1);
    }
    // Lines already count from 1, so 0 stands for an unknown line and nothing is added to the
    // number.
    if (outcome.line > 0) {
        place +=
            place.empty() ? "line " + Number(outcome.line) : " (line " + Number(outcome.line) + ")";
    }
    // With neither glyph nor line known the text stays empty, without a stray colon.
    return place.empty() ? place : place + ": ";
}

std::string Damaged(const ReadOutcome& outcome, const std::string& what) {
    return "damaged " + std::string(outcome.format) + ": " + Place(outcome) + what;
}

} // namespace

std::string ImportOutcomeText(const ReadOutcome& outcome) {
    // Made a std::string so that + can join it to the literals below.
    const std::string part(outcome.part);
    switch (outcome.code) {
    case ReadOutcomeCode::Done:
        return "imported";
    case ReadOutcomeCode::CannotOpen:
    case ReadOutcomeCode::ReadFailed:
        return EnglishReason(outcome.error);
    case ReadOutcomeCode::NotRegularFile:
        return LoadOutcomeText(FileOutcome::NotRegular(outcome.fileType));
    case ReadOutcomeCode::FileTooLarge:
        return "is larger than " + Number(outcome.limit) + " bytes, more than any font it could be";
    case ReadOutcomeCode::NotAFont:
        return "is not a BDF, PCF, PSF or PNG font";
    case ReadOutcomeCode::GzipDamaged:
        return "the gzip data is damaged";
    case ReadOutcomeCode::GzipNotEnded:
        return "the gzip stream does not end: the file is cut short";
    case ReadOutcomeCode::GzipTooLarge:
        return "the gzip stream holds more than " + Number(outcome.limit) + " bytes";
    case ReadOutcomeCode::TableOutOfFile:
        return Damaged(outcome, "the " + part + " lies outside the file");
    case ReadOutcomeCode::BadValue:
        // A value of 0 is taken as nothing to show, so the brackets are left out.
        return Damaged(outcome, "bad " + part +
                                    (outcome.value != 0 ? " (" + Number(outcome.value) + ")" : ""));
    case ReadOutcomeCode::RowsShorterThanBox:
        return Damaged(outcome, "the " + part + " rows are shorter than the glyph's box");
    case ReadOutcomeCode::GlyphTooLarge:
        return Damaged(outcome, "a glyph of " + Number(outcome.value) +
                                    " pixels a side, more than " + Number(outcome.limit));
    case ReadOutcomeCode::TooManyGlyphs:
        return Damaged(outcome,
                       Number(outcome.value) + " glyphs, more than " + Number(outcome.limit));
    case ReadOutcomeCode::PixelsOverBudget:
        return Damaged(outcome, "the glyphs take more than " + Number(outcome.limit) + " pixels");
    case ReadOutcomeCode::HeightOverBudget:
        return "a Height of " + Number(outcome.value) +
               " pixels: the font would take more memory than an import may";
    case ReadOutcomeCode::CellSizeNeeded:
        return "is a picture without a font sheet's note: give the size of its cells with --cell "
               "WxH";
    case ReadOutcomeCode::CellLargerThanPicture:
        return Place(outcome) + "the cells do not fit the picture";
    case ReadOutcomeCode::OwnMapRefused:
        return "the character map in its ZARNIK_MAP is not one this program writes";
    }
    // Reached only by a code that no case handles. The switch has no default, which lets a
    // compiler that checks switches over enums point out a new code without a sentence.
    return "cannot be imported";
}

} // namespace zarnik::cli
