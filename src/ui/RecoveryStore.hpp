#pragma once

#include "FontDocument.hpp"

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zarnik::ui {

// One recovery copy: the font as it was when it was written, and its note.
struct RecoveryCopy {
    QString id;
    // The Zarnik font file of the copy.
    QString fontPath;
    // The file the font was last opened from or saved to.
    QString originalPath;
    QDateTime time;
};

// The folder of recovery copies of unsaved changes. Each copy is a Zarnik font file ID.fnt and
// its note ID.json (the original path and the time), both written through the safe save, so that
// a copy is never half written. Only touches files, so that it can be used from any thread.
class RecoveryStore {
public:
    explicit RecoveryStore(QString folder) : folder_(std::move(folder)) {}

    // $XDG_STATE_HOME/zarnik-font-editor/recovery, ~/.local/state/... when that is not set.
    static QString DefaultFolder();

    const QString& Folder() const { return folder_; }

    // Nothing when written, else what went wrong, in words for the user.
    std::optional<std::string> Write(const QString& id, const FontDocument& document,
                                     const QString& originalPath, const QDateTime& time) const;
    // Every copy with a font file, newest first; one whose note cannot be read has no time and no
    // original path, and comes last.
    std::vector<RecoveryCopy> List() const;
    std::optional<RecoveryCopy> Read(const QString& id) const;
    // False when a file of the copy is still there.
    bool Delete(const QString& id) const;

    // A running editor claims the copy of its document, so that another one started meanwhile
    // does not offer it; the claim of an editor that ended without releasing it lapses. Nothing
    // when another editor holds the claim.
    std::unique_ptr<QLockFile> Claim(const QString& id) const;
    bool ClaimedElsewhere(const QString& id) const;

    // The files of copy id: its font and its note.
    QString FontPathOf(const QString& id) const;
    QString NotePathOf(const QString& id) const;

private:
    QString ClaimPathOf(const QString& id) const;

    QString folder_;
};

} // namespace zarnik::ui
