#pragma once

#include "FontDocument.hpp"
#include "RecoveryClaim.hpp"

#include <QDateTime>
#include <QString>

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
    // The note is gone or holds no note: the time is the font file's, and the font comes back
    // without a name.
    bool noteLost = false;
    // Why the copy is not offered, for the user; empty when it is.
    QString problem;
    // The font's character map, empty when the note gives none.
    QString map;
};

// The folder of recovery copies of unsaved changes. Each copy is a Zarnik font file ID.fnt and
// its note ID.json (the original path and the time), both written through the safe save, so that
// a copy is never half written, and only ever as regular files of the editor's own: a link in
// their place is replaced, never followed, and never read. Only touches files, so that it can be
// used from any thread.
class RecoveryStore {
public:
    explicit RecoveryStore(QString folder) : folder_(std::move(folder)) {}

    // $XDG_STATE_HOME/zarnik-font-editor/recovery, ~/.local/state/... when that is not set.
    static QString DefaultFolder();

    const QString& Folder() const { return folder_; }

    // Nothing when written, else what went wrong, in words for the user.
    std::optional<std::string> Write(const QString& id, const FontDocument& document,
                                     const QString& originalPath, const QDateTime& time,
                                     const QString& map = {}) const;
    // Every copy with a font file, newest first, those that cannot be offered last.
    std::vector<RecoveryCopy> List() const;
    std::optional<RecoveryCopy> Read(const QString& id) const;
    // False when a file of the copy is still there.
    bool Delete(const QString& id) const;

    // A running editor claims the copy of its document, and an editor claims a copy before it
    // offers it, so that no two editors offer or keep the same copy. Nothing when another
    // editor holds the claim.
    std::optional<RecoveryClaim> Claim(const QString& id) const;
    bool ClaimedElsewhere(const QString& id) const;

    // Removes the temporary files of saves that no running editor makes any more: those of an
    // editor that was killed while it wrote a copy.
    void RemoveStaleTemporaries() const;

    // The files of copy id: its font and its note.
    QString FontPathOf(const QString& id) const;
    QString NotePathOf(const QString& id) const;

private:
    QString ClaimPathOf(const QString& id) const;

    QString folder_;
};

} // namespace zarnik::ui
