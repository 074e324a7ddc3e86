#pragma once

#include "MessageSink.hpp"
#include "RecoveryStore.hpp"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace zarnik::ui {

// What a recovery copy is made of, read on the window's thread.
struct RecoverySource {
    const FontDocument& document;
    QString originalPath;
    // The font's character map as text.
    QString map;
};

// Writes one copy into the store: the store's own Write in the program, faults in tests. Called
// on a thread of its own while the window goes on. Nothing when written, else what went wrong.
using RecoveryWriter = std::function<std::optional<std::string>(
    const RecoveryStore& store, const QString& id, const FontDocument& document,
    const QString& originalPath, const QString& map, const QDateTime& time)>;

struct RecoveryTiming {
    // From a change to the write of its copy.
    std::chrono::milliseconds afterChange{1000};
    // From a failed write to the next try, when no change brings it forward.
    std::chrono::milliseconds afterFailure{10000};
};

// Keeps one recovery copy of the window's document while it has unsaved changes: written in the
// background a moment after a change, at once when asked, and deleted when the document is saved.
// The background write works on a snapshot of the document, so that the window goes on; the
// snapshot keeps its buffers from one write to the next, since filling them again is several
// times faster than allocating them anew for a large font. A write that failed stays to be done:
// it is tried again after the next change, after a while without one, and when asked. Its failure
// is told once, until a write works. The copy is written only while this editor holds its claim:
// one whose claim was taken over by another editor is left to it, and the document gets a copy
// of its own.
class RecoveryScheduler final : public QObject {
public:
    static constexpr std::chrono::milliseconds DefaultDelay{1000};

    RecoveryScheduler(RecoveryStore store, std::function<RecoverySource()> source,
                      MessageSink& messages, std::chrono::milliseconds delay = DefaultDelay);
    RecoveryScheduler(RecoveryStore store, std::function<RecoverySource()> source,
                      MessageSink& messages, RecoveryTiming timing, RecoveryWriter writer);
    ~RecoveryScheduler() override;

    const RecoveryStore& Store() const { return store_; }
    const QString& CopyId() const { return id_; }
    bool HasUnsavedChanges() const { return unsaved_; }
    // The copy on disk holds the document as it is now, or there are no changes to keep.
    bool CopyIsCurrent() const { return !pending_ && !writing_.valid(); }

    // The document now differs from its file.
    void Changed();
    // The document now equals its file: its copy is deleted.
    void Saved();
    // Writes the copy now, when there are changes it does not hold yet; a failure is told. True
    // when the copy holds the document as it is now.
    bool WriteNow();
    // The same before the program ends or the document goes: the failure is returned, for the
    // caller to tell, and counts as told.
    std::optional<std::string> WriteBeforeEnd();
    // Another document replaces this one: this one's copy is written and kept, and the next one
    // gets a copy of its own.
    void StartNewDocument();
    // The document is the one of that copy, restored, with its changes unsaved.
    void Adopt(const QString& id);
    // The same with the claim on the copy that was taken before it was offered.
    void Adopt(const QString& id, RecoveryClaim claim);
    // Waits for a write in the background to end.
    void WaitForWrite();

private:
    std::shared_ptr<const FontDocument> TakeSnapshot(const FontDocument& document);
    void StartWrite();
    void FinishWrite();
    // Waits for a write in the background; its failure, which leaves its changes to be written.
    std::optional<std::string> CollectWrite();
    std::optional<std::string> WritePending();
    void ScheduleAfter(std::chrono::milliseconds delay);
    void Report(const std::optional<std::string>& failure);
    void ClaimCopy();

    RecoveryStore store_;
    std::function<RecoverySource()> source_;
    MessageSink& messages_;
    RecoveryTiming timing_;
    RecoveryWriter writer_;
    QTimer timer_;
    QString id_;
    std::optional<RecoveryClaim> claim_;
    bool unsaved_ = false;
    // Changes that the copy on disk does not hold yet.
    bool pending_ = false;
    bool failureShown_ = false;
    std::future<std::optional<std::string>> writing_;
    // Shared with the write in the background while it runs.
    std::shared_ptr<FontDocument> snapshot_;
};

} // namespace zarnik::ui
