#pragma once

#include "FileOutcome.hpp"

#include <cstdint>
#include <string_view>

namespace zarnik::formats {

enum class ReadOutcomeCode {
    Done,
    // The file itself.
    CannotOpen,
    NotRegularFile,
    ReadFailed,
    FileTooLarge,
    NotAFont,
    // gzip.
    GzipDamaged,
    GzipNotEnded,
    GzipTooLarge,
    // Damage found in a font of one of the formats.
    TableOutOfFile,
    BadValue,
    RowsShorterThanBox,
    GlyphTooLarge,
    TooManyGlyphs,
    PixelsOverBudget,
    HeightOverBudget,
    // A picture without our sheet's note needs a cell size.
    CellSizeNeeded,
    CellLargerThanPicture,
    // The map that our own export kept in the file does not parse.
    OwnMapRefused,
};

// What reading a font of another format did, for the front end to word.
struct ReadOutcome {
    ReadOutcomeCode code = ReadOutcomeCode::Done;
    // errno: CannotOpen, ReadFailed.
    int error = 0;
    // NotRegularFile: what the file is.
    FileType fileType = FileType::Regular;
    // The format and the part of it concerned ("PCF", "BITMAPS"; "BDF", "BBX"), when known.
    std::string_view format;
    std::string_view part;
    // The glyph concerned from 0, or -1; the BDF line from 1, or 0.
    std::int64_t glyph = -1;
    std::int64_t line = 0;
    // The damaged value and the limit it passed, where there are such.
    std::int64_t value = 0;
    std::int64_t limit = 0;

    bool Done() const { return code == ReadOutcomeCode::Done; }

    static ReadOutcome Damage(ReadOutcomeCode code, std::string_view format, std::string_view part,
                              std::int64_t value = 0, std::int64_t limit = 0) {
        ReadOutcome outcome;
        outcome.code = code;
        outcome.format = format;
        outcome.part = part;
        outcome.value = value;
        outcome.limit = limit;
        return outcome;
    }
    ReadOutcome& AtGlyph(std::int64_t index) {
        glyph = index;
        return *this;
    }
    ReadOutcome& AtLine(std::int64_t number) {
        line = number;
        return *this;
    }
};

} // namespace zarnik::formats
