#pragma once

#include "MessageSink.hpp"
#include "RecoveryStore.hpp"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace zarnik::ui {

// The document as a recovery copy needs it, taken on the window's thread.
struct RecoverySnapshot {
    std::shared_ptr<const FontDocument> document;
    QString originalPath;
};

// Keeps one recovery copy of the window's document while it has unsaved changes: written in the
// background a moment after a change (a snapshot, so that the window goes on), at once when
// asked, and deleted when the document is saved. A failed write is told once, until one works.
class RecoveryScheduler final : public QObject {
public:
    static constexpr std::chrono::milliseconds DefaultDelay{1000};

    RecoveryScheduler(RecoveryStore store, std::function<RecoverySnapshot()> takeSnapshot,
                      MessageSink& messages, std::chrono::milliseconds delay = DefaultDelay);
    ~RecoveryScheduler() override;

    const RecoveryStore& Store() const { return store_; }
    const QString& CopyId() const { return id_; }
    bool HasUnsavedChanges() const { return unsaved_; }

    // The document now differs from its file.
    void Changed();
    // The document now equals its file: its copy is deleted.
    void Saved();
    // Writes the copy now, when there are changes it does not hold yet.
    void WriteNow();
    // Another document replaces this one: this one's copy is written and kept, and the next one
    // gets a copy of its own.
    void StartNewDocument();
    // The document is the one of that copy, restored, with its changes unsaved.
    void Adopt(const QString& id);
    // Waits for a write in the background to end.
    void WaitForWrite();

private:
    void StartWrite();
    void FinishWrite();
    void Report(const std::optional<std::string>& failure);

    RecoveryStore store_;
    std::function<RecoverySnapshot()> takeSnapshot_;
    MessageSink& messages_;
    QTimer timer_;
    QString id_;
    bool unsaved_ = false;
    // Changes that the copy on disk does not hold yet.
    bool pending_ = false;
    bool failureShown_ = false;
    std::future<std::optional<std::string>> writing_;
};

} // namespace zarnik::ui
