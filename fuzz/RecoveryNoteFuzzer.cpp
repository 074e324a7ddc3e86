// Reads arbitrary bytes as the note beside a recovery copy, from a file as the editor does: a
// note is read exactly when it is small and parses, its values come back as they were parsed, and
// a note written from them reads back the same.
#include "FuzzSupport.hpp"
#include "RecoveryNote.hpp"

#include <QDir>

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

using namespace zarnik;
using zarnik::fuzz::Require;

namespace {

// One file of this process, rewritten for every input.
const std::string& NotePath() {
    static const std::string path = [] {
        std::string name = QDir::tempPath().toStdString() + "/recovery-note-fuzzer-XXXXXX";
        const int fd = ::mkstemp(name.data());
        Require(fd >= 0);
        ::close(fd);
        std::atexit([] { ::unlink(NotePath().c_str()); });
        return name;
    }();
    return path;
}

void WriteNote(const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(NotePath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    Require(fd >= 0);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t got = ::write(fd, data + written, size - written);
        Require(got > 0);
        written += static_cast<std::size_t>(got);
    }
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteNote(data, size);
    const ui::NoteReading reading = ui::ReadRecoveryNote(NotePath());
    if (size > static_cast<std::size_t>(ui::MaxRecoveryNoteBytes)) {
        Require(reading.code == ui::NoteReadingCode::TooLarge);
        return 0;
    }
    const std::optional<ui::RecoveryNote> parsed =
        ui::ParseRecoveryNote(QByteArrayView(data, static_cast<qsizetype>(size)));
    Require((reading.code == ui::NoteReadingCode::Read) == parsed.has_value());
    Require(reading.code == ui::NoteReadingCode::Read ||
            reading.code == ui::NoteReadingCode::Damaged);
    if (!parsed) {
        return 0;
    }
    Require(reading.note.originalPath == parsed->originalPath &&
            reading.note.time == parsed->time && reading.note.map == parsed->map);
    Require(parsed->time.isValid());
    const std::optional<ui::RecoveryNote> again =
        ui::ParseRecoveryNote(ui::RecoveryNoteText(*parsed));
    Require(again.has_value() && again->originalPath == parsed->originalPath &&
            again->map == parsed->map);
    // Written in milliseconds of UTC: the same moment comes back.
    Require(again->time == parsed->time.toUTC());
    return 0;
}
