#pragma once

#include <cstdint>

namespace zarnik {

// What a file that is not a regular file is. Only regular files are read or replaced.
enum class FileType {
    Regular,
    Directory,
    Fifo,
    Socket,
    CharacterDevice,
    BlockDevice,
    SymbolicLink,
    Other,
};

FileType FileTypeOfMode(unsigned mode);

enum class FileOutcomeCode {
    Done,
    // Read with a loss: the document holds the whole glyphs before the loss.
    EndsInsideGlyph,
    MoreGlyphsThanSlots,
    // Nothing was read or written.
    NoFileName,
    NoFont,
    CannotOpen,
    NotRegularFile,
    ShorterThanHeader,
    NegativeHeight,
    NegativeWidthBytes,
    DataSizeTooLarge,
    ReadFailed,
    WriteFailed,
    OutOfMemory,
};

// What reading or writing a file did, for the caller to word: the code, and the details that
// belong to it.
struct FileOutcome {
    FileOutcomeCode code = FileOutcomeCode::Done;
    // errno of the step that failed: CannotOpen, ReadFailed, WriteFailed.
    int error = 0;
    // NotRegularFile: what the file is.
    FileType fileType = FileType::Regular;
    // The glyph concerned, from 1: EndsInsideGlyph, NegativeWidthBytes, DataSizeTooLarge.
    int symbolNumber = 0;
    // The damaged value: NegativeHeight the Height, NegativeWidthBytes the WidthBytes,
    // DataSizeTooLarge WidthBytes x Height.
    std::int64_t value = 0;

    static FileOutcome SystemError(FileOutcomeCode code, int error) { return {code, error}; }
    static FileOutcome NotRegular(FileType type) {
        return {FileOutcomeCode::NotRegularFile, 0, type};
    }
    static FileOutcome Damage(FileOutcomeCode code, int symbolNumber, std::int64_t value) {
        return {code, 0, FileType::Regular, symbolNumber, value};
    }

    // A reading that the document took over, whole or with a loss.
    bool Loaded() const { return code == FileOutcomeCode::Done || IsLoss(); }
    bool IsLoss() const {
        return code == FileOutcomeCode::EndsInsideGlyph ||
               code == FileOutcomeCode::MoreGlyphsThanSlots;
    }
    bool Done() const { return code == FileOutcomeCode::Done; }
    // The file could not be opened as a font file to read or write, whatever it holds.
    bool NotOpened() const {
        return code == FileOutcomeCode::NoFileName || code == FileOutcomeCode::NoFont ||
               code == FileOutcomeCode::CannotOpen || code == FileOutcomeCode::NotRegularFile;
    }

    friend bool operator==(const FileOutcome&, const FileOutcome&) = default;
};

} // namespace zarnik
