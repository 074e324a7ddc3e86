/*
 * Writes a recovery note as a JSON object of three strings and reads it back from disk.
 * ReadRecoveryNote opens the file, reads a bounded number of bytes, lets ParseRecoveryNote
 * interpret them and turns each failure into a NoteReadingCode. RecoveryNoteText and
 * ParseRecoveryNote share the keys and the time format, so a change to either makes them disagree
 * with notes already on disk.
 */
#include "RecoveryNote.hpp"

#include "RegularFile.hpp"

#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>

namespace zarnik::ui {

namespace {

const QString OriginalKey = QStringLiteral("original");
const QString TimeKey = QStringLiteral("time");
const QString MapKey = QStringLiteral("map");

NoteReading Failed(NoteReadingCode code, int error = 0) {
    return {code, {}, FileType::Regular, error};
}

} // namespace

QByteArray RecoveryNoteText(const RecoveryNote& note) {
    // The time is written in UTC, so the text names the same instant whatever the local zone is
    // when it is read.
    return QJsonDocument(QJsonObject{{OriginalKey, note.originalPath},
                                     {TimeKey, note.time.toUTC().toString(Qt::ISODateWithMs)},
                                     {MapKey, note.map}})
        .toJson();
}

std::optional<RecoveryNote> ParseRecoveryNote(QByteArrayView text) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray());
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    // A missing key, or a value that is no string, reads as an empty string. Only the time is then
    // checked, since the other two may be empty in a valid note.
    RecoveryNote note{object.value(OriginalKey).toString(),
                      QDateTime::fromString(object.value(TimeKey).toString(), Qt::ISODateWithMs),
                      object.value(MapKey).toString()};
    if (!note.time.isValid()) {
        return std::nullopt;
    }
    return note;
}

NoteReading ReadRecoveryNote(const std::filesystem::path& path) {
    const OpenedFile file = OpenRegularFileForReading(path, NamedLinks::Refuse);
    const FileOutcome& outcome = file.outcome;
    if (outcome.code == FileOutcomeCode::NotRegularFile) {
        if (outcome.fileType == FileType::SymbolicLink) {
            return Failed(NoteReadingCode::Link);
        }
        NoteReading reading = Failed(NoteReadingCode::NotRegularFile);
        reading.fileType = outcome.fileType;
        return reading;
    }
    if (!outcome.Done()) {
        return Failed(outcome.error == ENOENT ? NoteReadingCode::Missing
                                              : NoteReadingCode::CannotRead,
                      outcome.error);
    }
    // One byte more than a note may hold tells a larger file.
    QByteArray text(MaxRecoveryNoteBytes + 1, Qt::Uninitialized);
    const std::size_t filled =
        std::fread(text.data(), 1, static_cast<std::size_t>(text.size()), file.stream.get());
    // A short count may just be the end of the file; only ferror tells a failed read from it.
    if (std::ferror(file.stream.get()) != 0) {
        return Failed(NoteReadingCode::CannotRead, errno);
    }
    // A count of 8192 still passes, 8193 does not.
    if (filled > static_cast<std::size_t>(MaxRecoveryNoteBytes)) {
        return Failed(NoteReadingCode::TooLarge);
    }
    // The buffer started uninitialized, so the part fread did not fill is cut off before parsing.
    text.truncate(static_cast<qsizetype>(filled));
    const std::optional<RecoveryNote> note = ParseRecoveryNote(text);
    if (!note) {
        return Failed(NoteReadingCode::Damaged);
    }
    return {NoteReadingCode::Read, *note, FileType::Regular, 0};
}

} // namespace zarnik::ui
