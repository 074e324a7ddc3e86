/*
 * Keeps each recovery copy as files in one folder that share the copy's id as their name: the
 * font, its note and, while an editor claims it, a claim file. Writing stores the font and then
 * the note; reading starts from the font and can do without the note. Files of the wrong kind are
 * not skipped but come back with a problem text for the user. The object holds only the folder's
 * path, so each call looks at the disk anew.
 */
#include "RecoveryStore.hpp"

#include "AtomicFileSave.hpp"
#include "FileMessages.hpp"
#include "FontWriter.hpp"
#include "LocalPath.hpp"
#include "RecoveryNote.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnik::ui {

namespace {

const QString FontSuffix = QStringLiteral(".fnt");
const QString NoteSuffix = QStringLiteral(".json");
const QString ClaimSuffix = QStringLiteral(".lock");
const QString TemporarySuffix = QStringLiteral(".tmp");

std::optional<std::string> Failure(const QString& path, const FileOutcome& outcome) {
    if (outcome.Done()) {
        return std::nullopt;
    }
    return SaveMessage(path.toStdString(), outcome);
}

// The folder, made when it is missing; else why it cannot hold copies.
std::optional<std::string> MakeFolder(const QString& folder) {
    // The first part of the path that is there but is not a folder is the one to name.
    const std::filesystem::path path = LocalPath(folder);
    // For /home/a/b the prefixes tried are /, /home, /home/a and /home/a/b. stat follows links, so
    // a link to a folder passes. A missing part makes stat fail and is left for mkpath to create.
    std::filesystem::path prefix;
    for (const std::filesystem::path& part : path) {
        prefix /= part;
        struct stat status {};
        if (::stat(prefix.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) {
            return QFile::decodeName(prefix.c_str()).toStdString() + ": это не папка";
        }
    }
    // mkpath also succeeds when the folder exists already, so calling this before each write is
    // fine.
    if (!QDir().mkpath(folder)) {
        return folder.toStdString() + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

// An empty result means that the note's state does not keep the copy from being offered: a missing
// or damaged note only costs the name, the time and the map.
QString NoteProblem(const QString& notePath, const NoteReading& reading) {
    switch (reading.code) {
    case NoteReadingCode::Link:
        return QStringLiteral("%1: это ссылка, а не файл копии").arg(notePath);
    case NoteReadingCode::NotRegularFile:
        return QStringLiteral("%1: это не обычный файл").arg(notePath);
    case NoteReadingCode::TooLarge:
        return QStringLiteral("%1: файл больше %2 байт, это не заметка копии")
            .arg(notePath)
            .arg(MaxRecoveryNoteBytes);
    case NoteReadingCode::CannotRead:
        return QStringLiteral("%1: %2").arg(notePath,
                                            QString::fromLocal8Bit(std::strerror(reading.error)));
    case NoteReadingCode::Read:
    case NoteReadingCode::Missing:
    case NoteReadingCode::Damaged:
        break;
    }
    return {};
}

// The copy whose temporary file this is, or nothing for another file.
std::optional<QString> IdOfTemporary(const QString& name) {
    // For ".abc.fnt.X1.tmp" the search finds ".fnt." at position 4, and the three characters after
    // the leading dot give the id "abc".
    if (!name.startsWith(QLatin1Char('.')) || !name.endsWith(TemporarySuffix)) {
        return std::nullopt;
    }
    for (const QString& suffix : {FontSuffix, NoteSuffix}) {
        const qsizetype end = name.indexOf(suffix + QLatin1Char('.'), 1);
        // Rejects both a suffix that was not found (-1) and an empty id, as in "..fnt.X1.tmp",
        // where the suffix is found at 1.
        if (end > 1) {
            return name.mid(1, end - 1);
        }
    }
    return std::nullopt;
}

} // namespace

QString RecoveryStore::DefaultFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path would make the folder depend on the directory the editor was started in, so
    // it is treated like an unset one.
    if (state.isEmpty() || QDir::isRelativePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/zarnik-font-editor/recovery");
}

QString RecoveryStore::FontPathOf(const QString& id) const {
    return folder_ + QLatin1Char('/') + id + FontSuffix;
}

QString RecoveryStore::NotePathOf(const QString& id) const {
    return folder_ + QLatin1Char('/') + id + NoteSuffix;
}

QString RecoveryStore::ClaimPathOf(const QString& id) const {
    return folder_ + QLatin1Char('/') + id + ClaimSuffix;
}

std::optional<RecoveryClaim> RecoveryStore::Claim(const QString& id) const {
    // The claim file lives in the folder, so the folder has to exist first. The caller cannot tell
    // this failure from a claim held by another editor: both give nothing.
    if (MakeFolder(folder_)) {
        return std::nullopt;
    }
    return RecoveryClaim::Take(LocalPath(ClaimPathOf(id)));
}

// Finds out by taking the claim for a moment and giving it back. The answer is also true when the
// claim file cannot be made, which errs towards leaving the copy alone.
bool RecoveryStore::ClaimedElsewhere(const QString& id) const {
    std::optional<RecoveryClaim> claim = RecoveryClaim::Take(LocalPath(ClaimPathOf(id)));
    if (!claim) {
        return true;
    }
    claim->ReleaseAndRemove();
    return false;
}

std::optional<std::string> RecoveryStore::Write(const QString& id, const FontDocument& document,
                                                const QString& originalPath, const QDateTime& time,
                                                const QString& map) const {
    if (std::optional<std::string> problem = MakeFolder(folder_)) {
        return problem;
    }
    const QString fontPath = FontPathOf(id);
    std::vector<std::string> logLines;
    // The font goes first because Read and List start from it: a font without its note can still
    // be offered, while a note without a font is not listed. When the font fails, the note is not
    // touched.
    const FileOutcome font = SaveFileAtomically(
        LocalPath(fontPath),
        [&](std::FILE* stream) {
            return WriteFont(stream, document.Header(), document.Glyphs(), logLines);
        },
        TargetLinks::Replace);
    if (std::optional<std::string> failure = Failure(fontPath, font)) {
        return failure;
    }
    const QByteArray note = RecoveryNoteText({originalPath, time, map});
    const QString notePath = NotePathOf(id);
    return Failure(notePath,
                   SaveBytesAtomically(
                       LocalPath(notePath),
                       std::string_view(note.constData(), static_cast<std::size_t>(note.size())),
                       TargetLinks::Replace));
}

std::optional<RecoveryCopy> RecoveryStore::Read(const QString& id) const {
    RecoveryCopy copy{id, FontPathOf(id), {}, {}, false, {}, {}};
    struct stat font {};
    // lstat looks at the link itself, not at its target, so that a link in the font's place is
    // recognised below. When it fails, there is no copy to speak of.
    if (::lstat(LocalPath(copy.fontPath).c_str(), &font) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(font.st_mode)) {
        // The note is not read for such a copy, so its time stays unset and only the problem is
        // told.
        copy.problem = S_ISLNK(font.st_mode)
                           ? QStringLiteral("%1: это ссылка, а не файл копии").arg(copy.fontPath)
                           : QStringLiteral("%1: это не обычный файл").arg(copy.fontPath);
        return copy;
    }
    const QString notePath = NotePathOf(id);
    const NoteReading note = ReadRecoveryNote(LocalPath(notePath));
    switch (note.code) {
    case NoteReadingCode::Read:
        copy.originalPath = note.note.originalPath;
        copy.time = note.note.time;
        copy.map = note.note.map;
        break;
    case NoteReadingCode::Missing:
    case NoteReadingCode::Damaged:
        // The font file's own time takes the place of the lost one, so that List can still sort
        // the copy by age.
        copy.noteLost = true;
        copy.time = QFileInfo(copy.fontPath).lastModified().toUTC();
        break;
    default:
        // Reached for a link, a file of another kind, a file that is too large and a read error.
        // The copy is listed, but with a problem, which marks it as not offered.
        copy.problem = NoteProblem(notePath, note);
        break;
    }
    return copy;
}

std::vector<RecoveryCopy> RecoveryStore::List() const {
    std::vector<RecoveryCopy> copies;
    // System adds entries such as broken links and special files, so that Read can say what is
    // wrong with them instead of their being silently left out.
    const QStringList fonts = QDir(folder_).entryList(
        {QStringLiteral("*") + FontSuffix}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& font : fonts) {
        // The Hidden filter lets dot names in, but they are not taken for copies.
        if (font.startsWith(QLatin1Char('.'))) {
            continue;
        }
        // "abc.fnt" gives the id "abc". A font deleted between the listing and this read gives
        // nothing and is left out.
        if (std::optional<RecoveryCopy> copy = Read(font.chopped(FontSuffix.size()))) {
            copies.push_back(std::move(*copy));
        }
    }
    // Copies with equal times keep the order by name from the listing, because the sort is stable.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const RecoveryCopy& a, const RecoveryCopy& b) {
                         // Only when exactly one of the two has a problem does this decide;
                         // otherwise the later time comes first.
                         if (a.problem.isEmpty() != b.problem.isEmpty()) {
                             return a.problem.isEmpty();
                         }
                         return a.time > b.time;
                     });
    return copies;
}

// Both files are tried even when the first one fails. Files that do not exist count as gone, so
// deleting an absent copy succeeds. The claim file is left to the claim's owner.
bool RecoveryStore::Delete(const QString& id) const {
    bool gone = true;
    for (const QString& path : {FontPathOf(id), NotePathOf(id)}) {
        // unlink removes a link itself, never what it points to. A path through something that
        // is no folder names no file either.
        if (::unlink(LocalPath(path).c_str()) != 0 && errno != ENOENT && errno != ENOTDIR) {
            gone = false;
        }
    }
    return gone;
}

void RecoveryStore::RemoveStaleTemporaries() const {
    const QStringList names = QDir(folder_).entryList({QStringLiteral(".*") + TemporarySuffix},
                                                      QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& name : names) {
        const std::optional<QString> id = IdOfTemporary(name);
        // A held claim means that the save behind this file may still be running, and removing the
        // file would break it. The result of unlink is ignored: a file that stays is found again
        // by the next call.
        if (id && !ClaimedElsewhere(*id)) {
            ::unlink(LocalPath(folder_ + QLatin1Char('/') + name).c_str());
        }
    }
}

} // namespace zarnik::ui
