#pragma once

#include "FileOutcome.hpp"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <filesystem>
#include <optional>

namespace zarnik::ui {

// What the note beside a recovery copy tells: the file the font was last opened from or saved to
// (empty for a font never saved), when the copy was written, and the font's character map (empty
// in a note without one).
struct RecoveryNote {
    QString originalPath;
    QDateTime time;
    QString map;
};

// A note is this small; anything larger in its place is no note the editor wrote.
inline constexpr qint64 MaxRecoveryNoteBytes = 8192;

QByteArray RecoveryNoteText(const RecoveryNote& note);
// Nothing when text is not a note: not JSON, or without a valid time.
std::optional<RecoveryNote> ParseRecoveryNote(QByteArrayView text);

enum class NoteReadingCode {
    Read,
    Missing,
    // A symbolic link, which is never followed.
    Link,
    NotRegularFile,
    TooLarge,
    CannotRead,
    // A small regular file that holds no note.
    Damaged,
};

struct NoteReading {
    NoteReadingCode code = NoteReadingCode::Read;
    RecoveryNote note;
    // NotRegularFile: what the file is.
    FileType fileType = FileType::Regular;
    // CannotRead: the errno.
    int error = 0;
};

// Reads the note at path without following a link and without waiting on a FIFO or a device:
// only a regular file of at most MaxRecoveryNoteBytes is read.
NoteReading ReadRecoveryNote(const std::filesystem::path& path);

} // namespace zarnik::ui
