#include "RecoveryStore.hpp"

#include "AtomicFileSave.hpp"
#include "FileMessages.hpp"
#include "FontWriter.hpp"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstring>

namespace zarnik::ui {

namespace {

const QString FontSuffix = QStringLiteral(".fnt");
const QString NoteSuffix = QStringLiteral(".json");
const QString ClaimSuffix = QStringLiteral(".lock");
const QString OriginalKey = QStringLiteral("original");
const QString TimeKey = QStringLiteral("time");

std::filesystem::path LocalPath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

std::optional<std::string> Failure(const QString& path, const FileOutcome& outcome) {
    if (outcome.Done()) {
        return std::nullopt;
    }
    return SaveMessage(path.toStdString(), outcome);
}

} // namespace

QString RecoveryStore::DefaultFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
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

std::unique_ptr<QLockFile> RecoveryStore::Claim(const QString& id) const {
    QDir().mkpath(folder_);
    auto claim = std::make_unique<QLockFile>(ClaimPathOf(id));
    if (!claim->tryLock(0)) {
        return nullptr;
    }
    return claim;
}

bool RecoveryStore::ClaimedElsewhere(const QString& id) const {
    QLockFile claim(ClaimPathOf(id));
    return !claim.tryLock(0);
}

std::optional<std::string> RecoveryStore::Write(const QString& id, const FontDocument& document,
                                                const QString& originalPath,
                                                const QDateTime& time) const {
    if (!QDir().mkpath(folder_)) {
        return folder_.toStdString() + ": " + std::strerror(errno);
    }
    const QString fontPath = FontPathOf(id);
    std::vector<std::string> logLines;
    const FileOutcome font = SaveFileAtomically(LocalPath(fontPath), [&](std::FILE* stream) {
        return WriteFont(stream, document.Header(), document.Glyphs(), logLines);
    });
    if (std::optional<std::string> failure = Failure(fontPath, font)) {
        return failure;
    }
    const QByteArray note =
        QJsonDocument(QJsonObject{{OriginalKey, originalPath},
                                  {TimeKey, time.toUTC().toString(Qt::ISODateWithMs)}})
            .toJson();
    const QString notePath = NotePathOf(id);
    return Failure(notePath, SaveFileAtomically(LocalPath(notePath), [&](std::FILE* stream) {
                       return std::fwrite(note.constData(), 1,
                                          static_cast<std::size_t>(note.size()),
                                          stream) == static_cast<std::size_t>(note.size());
                   }));
}

std::optional<RecoveryCopy> RecoveryStore::Read(const QString& id) const {
    RecoveryCopy copy{id, FontPathOf(id), {}, {}};
    if (!QFile::exists(copy.fontPath)) {
        return std::nullopt;
    }
    QFile noteFile(NotePathOf(id));
    if (noteFile.open(QIODevice::ReadOnly)) {
        const QJsonObject note = QJsonDocument::fromJson(noteFile.readAll()).object();
        copy.originalPath = note.value(OriginalKey).toString();
        copy.time = QDateTime::fromString(note.value(TimeKey).toString(), Qt::ISODateWithMs);
    }
    return copy;
}

std::vector<RecoveryCopy> RecoveryStore::List() const {
    std::vector<RecoveryCopy> copies;
    const QStringList fonts =
        QDir(folder_).entryList({QStringLiteral("*") + FontSuffix}, QDir::Files, QDir::Name);
    for (const QString& font : fonts) {
        if (std::optional<RecoveryCopy> copy = Read(font.chopped(FontSuffix.size()))) {
            copies.push_back(std::move(*copy));
        }
    }
    std::stable_sort(copies.begin(), copies.end(),
                     [](const RecoveryCopy& a, const RecoveryCopy& b) {
                         if (a.time.isValid() != b.time.isValid()) {
                             return a.time.isValid();
                         }
                         return a.time > b.time;
                     });
    return copies;
}

bool RecoveryStore::Delete(const QString& id) const {
    QFile::remove(FontPathOf(id));
    QFile::remove(NotePathOf(id));
    return !QFile::exists(FontPathOf(id)) && !QFile::exists(NotePathOf(id));
}

} // namespace zarnik::ui
