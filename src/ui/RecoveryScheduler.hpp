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

// What a recovery copy is made of, read on the window's thread.
struct RecoverySource {
    const FontDocument& document;
    QString originalPath;
};

// Keeps one recovery copy of the window's document while it has unsaved changes: written in the
// background a moment after a change, at once when asked, and deleted when the document is saved.
// The background write works on a snapshot of the document, so that the window goes on; the
// snapshot keeps its buffers from one write to the next, since filling them again is several
// times faster than allocating them anew for a large font. A failed write is told once, until
// one works.
class RecoveryScheduler final : public QObject {
public:
    static constexpr std::chrono::milliseconds DefaultDelay{1000};

    RecoveryScheduler(RecoveryStore store, std::function<RecoverySource()> source,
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
    std::shared_ptr<const FontDocument> TakeSnapshot(const FontDocument& document);
    void StartWrite();
    void FinishWrite();
    void Report(const std::optional<std::string>& failure);
    void ClaimCopy();

    RecoveryStore store_;
    std::function<RecoverySource()> source_;
    MessageSink& messages_;
    QTimer timer_;
    QString id_;
    std::unique_ptr<QLockFile> claim_;
    bool unsaved_ = false;
    // Changes that the copy on disk does not hold yet.
    bool pending_ = false;
    bool failureShown_ = false;
    std::future<std::optional<std::string>> writing_;
    // Shared with the write in the background while it runs.
    std::shared_ptr<FontDocument> snapshot_;
};

} // namespace zarnik::ui
