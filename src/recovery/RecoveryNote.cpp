#include "RecoveryNote.hpp"

#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnik::ui {

namespace {

const QString OriginalKey = QStringLiteral("original");
const QString TimeKey = QStringLiteral("time");
const QString MapKey = QStringLiteral("map");

NoteReading Failed(NoteReadingCode code, int error = 0) {
    return {code, {}, FileType::Regular, error};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

QByteArray RecoveryNoteText(const RecoveryNote& note) {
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
    RecoveryNote note{object.value(OriginalKey).toString(),
                      QDateTime::fromString(object.value(TimeKey).toString(), Qt::ISODateWithMs),
                      object.value(MapKey).toString()};
    if (!note.time.isValid()) {
        return std::nullopt;
    }
    return note;
}

NoteReading ReadRecoveryNote(const std::filesystem::path& path) {
    // Judged by its entry first, so that a device or FIFO in its place is never opened; the
    // opened file is judged again, in case the entry changed in between.
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0) {
        return Failed(errno == ENOENT ? NoteReadingCode::Missing : NoteReadingCode::CannotRead,
                      errno);
    }
    if (S_ISLNK(named.st_mode)) {
        return Failed(NoteReadingCode::Link);
    }
    if (!S_ISREG(named.st_mode)) {
        NoteReading reading = Failed(NoteReadingCode::NotRegularFile);
        reading.fileType = FileTypeOfMode(named.st_mode);
        return reading;
    }
    const Descriptor fd(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) {
            return Failed(NoteReadingCode::Missing);
        }
        // O_NOFOLLOW fails with ELOOP on a link.
        return Failed(errno == ELOOP ? NoteReadingCode::Link : NoteReadingCode::CannotRead, errno);
    }
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0) {
        return Failed(NoteReadingCode::CannotRead, errno);
    }
    if (!S_ISREG(opened.st_mode)) {
        NoteReading reading = Failed(NoteReadingCode::NotRegularFile);
        reading.fileType = FileTypeOfMode(opened.st_mode);
        return reading;
    }
    if (opened.st_size > MaxRecoveryNoteBytes) {
        return Failed(NoteReadingCode::TooLarge);
    }
    // One byte more than a note may hold, in case the file grew since.
    QByteArray text(MaxRecoveryNoteBytes + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < text.size()) {
        const ssize_t got =
            ::read(fd.Get(), text.data() + filled, static_cast<std::size_t>(text.size() - filled));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Failed(NoteReadingCode::CannotRead, errno);
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    if (filled > MaxRecoveryNoteBytes) {
        return Failed(NoteReadingCode::TooLarge);
    }
    text.truncate(filled);
    const std::optional<RecoveryNote> note = ParseRecoveryNote(text);
    if (!note) {
        return Failed(NoteReadingCode::Damaged);
    }
    return {NoteReadingCode::Read, *note, FileType::Regular, 0};
}

} // namespace zarnik::ui
