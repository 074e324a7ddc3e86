/*
 * Runs the recovery copy of one document as a small state machine: pending_ says that the copy
 * lacks changes, and a valid writing_ says that a background write has not been collected yet. A
 * change starts the timer, its timeout starts a write on a thread of its own, and the end of that
 * write is queued back to the scheduler's thread, where the result decides whether the timer
 * starts again. Direct writes collect the background one first, so that two writes of one
 * scheduler never overlap.
 */
#include "RecoveryScheduler.hpp"

#include "EditorApplication.hpp"

#include <QUuid>

#include <new>
#include <system_error>

namespace zarnik::ui {

namespace {

const std::string CopyNotWritten = "Не удалось сохранить копию несохранённых изменений: ";
const std::string OutOfMemory = "недостаточно памяти";

QString NewCopyId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The default writer only reorders: a RecoveryWriter gets the map before the time, while the
// store's Write takes the time first.
std::optional<std::string> WriteToStore(const RecoveryStore& store, const QString& id,
                                        const FontDocument& document, const QString& originalPath,
                                        const QString& map, const QDateTime& time) {
    return store.Write(id, document, originalPath, time, map);
}

// Shared by the background and the direct write. Running out of memory becomes a failure text
// here, so that it is told and tried again like a failed save instead of leaving as an exception.
std::optional<std::string> WriteCopy(const RecoveryWriter& writer, const RecoveryStore& store,
                                     const QString& id, const FontDocument& document,
                                     const QString& originalPath, const QString& map) {
    // A document without a header counts as written, so the callers neither report anything nor
    // plan another try.
    if (!document.HasHeader()) {
        return std::nullopt;
    }
    std::optional<std::string> failure;
    try {
        failure = writer(store, id, document, originalPath, map, QDateTime::currentDateTimeUtc());
    } catch (const std::bad_alloc&) {
        failure = OutOfMemory;
    }
    if (!failure) {
        return std::nullopt;
    }
    return CopyNotWritten + *failure;
}

} // namespace

// The given delay replaces only the wait after a change; the wait after a failure keeps its
// default of 10000 ms.
RecoveryScheduler::RecoveryScheduler(RecoveryStore store, std::function<RecoverySource()> source,
                                     MessageSink& messages, std::chrono::milliseconds delay)
    : RecoveryScheduler(std::move(store), std::move(source), messages,
                        RecoveryTiming{delay, RecoveryTiming{}.afterFailure}, WriteToStore) {}

RecoveryScheduler::RecoveryScheduler(RecoveryStore store, std::function<RecoverySource()> source,
                                     MessageSink& messages, RecoveryTiming timing,
                                     RecoveryWriter writer)
    : store_(std::move(store)), source_(std::move(source)), messages_(messages), timing_(timing),
      writer_(std::move(writer)), id_(NewCopyId()) {
    // Each timeout makes one try. Whatever remains to be written is scheduled again by the code
    // that handles the result.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryScheduler::StartWrite);
}

RecoveryScheduler::~RecoveryScheduler() {
    // The running write uses this object to queue its end, so the object must stay until the write
    // is over.
    if (writing_.valid()) {
        writing_.wait();
    }
}

void RecoveryScheduler::Changed() {
    unsaved_ = true;
    pending_ = true;
    // While a write runs, setting pending_ is enough: FinishWrite sees it and schedules the next
    // write.
    if (!writing_.valid()) {
        ScheduleAfter(timing_.afterChange);
    }
}

void RecoveryScheduler::ScheduleAfter(std::chrono::milliseconds delay) {
    // Never put off, so that a run of changes cannot keep the copy from being written.
    if (timer_.isActive() && timer_.remainingTimeAsDuration() <= delay) {
        // With 300 ms left, a change asking for 1000 ms leaves the timer alone. With 9000 ms left
        // of the wait after a failure, the same change restarts it at 1000 ms.
        return;
    }
    timer_.start(delay);
}

void RecoveryScheduler::Saved() {
    // The copy is deleted only while it is this editor's: one taken over by another editor
    // holds that editor's changes now.
    (void)CollectWrite();
    // A background write has been waited for by now. Had it still been running, it could put the
    // copy back after the delete below.
    timer_.stop();
    unsaved_ = false;
    pending_ = false;
    // Cleared before the delete, so that a failed delete is told even when a failed write was told
    // earlier.
    failureShown_ = false;
    snapshot_.reset();
    // Without a claim the delete runs too; the store counts files that do not exist as deleted.
    if (!claim_ || claim_->StillHeld()) {
        if (!store_.Delete(id_)) {
            Report("Не удалось удалить копию несохранённых изменений " + id_.toStdString() +
                   " из " + store_.Folder().toStdString());
        }
    }
    // The claim goes last, so that no other editor can claim the copy while its files are being
    // removed.
    if (claim_) {
        claim_->ReleaseAndRemove();
        claim_.reset();
    }
}

// Reporting a success matters too: it clears failureShown_, so that the next failure is told
// again.
bool RecoveryScheduler::WriteNow() {
    const std::optional<std::string> failure = WritePending();
    Report(failure);
    return !failure;
}

std::optional<std::string> RecoveryScheduler::WriteBeforeEnd() {
    std::optional<std::string> failure = WritePending();
    // The caller tells it.
    failureShown_ = failure.has_value() || failureShown_;
    return failure;
}

std::optional<std::string> RecoveryScheduler::WritePending() {
    // A failure of the write in the background is made good by the write that follows.
    (void)CollectWrite();
    timer_.stop();
    // Set here when changes came during the background write or when that write failed. Otherwise
    // the copy is up to date and nothing is written.
    if (!pending_) {
        return std::nullopt;
    }
    pending_ = false;
    // This can change id_, so it has to run before id_ is passed to the write.
    ClaimCopy();
    const RecoverySource source = source_();
    std::optional<std::string> failure =
        WriteCopy(writer_, store_, id_, source.document, source.originalPath, source.map);
    if (failure) {
        pending_ = true;
        ScheduleAfter(timing_.afterFailure);
    }
    return failure;
}

void RecoveryScheduler::StartNewDocument() {
    WriteNow();
    // A failed WriteNow has started the timer for another try, which belongs to the document that
    // goes.
    timer_.stop();
    // The copy of the document that goes is left for the next start to offer.
    claim_.reset();
    id_ = NewCopyId();
    unsaved_ = false;
    pending_ = false;
    snapshot_.reset();
}

// The claim is tried before any state changes, since WriteNow still has to write the present
// document under the old id.
void RecoveryScheduler::Adopt(const QString& id) {
    std::optional<RecoveryClaim> claim = store_.Claim(id);
    if (!claim) {
        // Another editor holds that copy: this document keeps its changes in a copy of its own.
        WriteNow();
        claim_.reset();
        id_ = NewCopyId();
        // No copy exists under the new id yet, so the restored changes count as still to be
        // written.
        unsaved_ = true;
        pending_ = true;
        ScheduleAfter(timing_.afterChange);
        return;
    }
    Adopt(id, std::move(*claim));
}

// WriteNow comes first because it works with the old id_ and claim_. Afterwards pending_ is false,
// since the adopted copy already holds what was restored from it.
void RecoveryScheduler::Adopt(const QString& id, RecoveryClaim claim) {
    WriteNow();
    id_ = id;
    claim_ = std::move(claim);
    unsaved_ = true;
    pending_ = false;
}

void RecoveryScheduler::ClaimCopy() {
    if (claim_ && claim_->StillHeld()) {
        return;
    }
    if (claim_) {
        // The claim file was removed: the copy is this editor's again only if no other took it.
        claim_.reset();
        claim_ = store_.Claim(id_);
        if (!claim_) {
            // The old id stays with the editor that took it; a new one keeps this document from
            // overwriting that copy.
            id_ = NewCopyId();
        }
    }
    if (!claim_) {
        claim_ = store_.Claim(id_);
    }
}

void RecoveryScheduler::WaitForWrite() {
    // The queued call may come after a save or a direct write has already collected the result,
    // and then there is nothing left to finish.
    if (writing_.valid()) {
        FinishWrite();
    }
}

void RecoveryScheduler::StartWrite() {
    if (!pending_ || writing_.valid()) {
        return;
    }
    ClaimCopy();
    const RecoverySource source = source_();
    std::shared_ptr<const FontDocument> snapshot;
    try {
        snapshot = TakeSnapshot(source.document);
    } catch (const std::bad_alloc&) {
        // No room for the snapshot now: the changes stay to be written.
        snapshot_.reset();
        Report(CopyNotWritten + OutOfMemory);
        ScheduleAfter(timing_.afterFailure);
        return;
    }
    try {
        // Everything the write needs is captured by value, so a later change of id_ or of the
        // document does not reach it. It uses this only to queue its end.
        writing_ = std::async(std::launch::async, [this, writer = writer_, store = store_, id = id_,
                                                   snapshot = std::move(snapshot),
                                                   originalPath = source.originalPath,
                                                   map = source.map] {
            std::optional<std::string> failure =
                WriteCopy(writer, store, id, *snapshot, originalPath, map);
            QMetaObject::invokeMethod(this, &RecoveryScheduler::WaitForWrite, Qt::QueuedConnection);
            return failure;
        });
    } catch (const std::system_error& error) {
        // std::async throws this when it cannot start a thread. pending_ is still set, so the
        // timer's next timeout tries again.
        Report(CopyNotWritten + error.what());
        ScheduleAfter(timing_.afterFailure);
        return;
    }
    // Cleared only once the write has started; a change made from now on sets it again.
    pending_ = false;
}

std::shared_ptr<const FontDocument> RecoveryScheduler::TakeSnapshot(const FontDocument& document) {
    // Filled again only when no write shares it.
    if (!snapshot_ || snapshot_.use_count() > 1) {
        // A use count of 1 is snapshot_ itself. With 2, an earlier write still holds the font, and
        // filling it again would change the data under that write.
        snapshot_ = std::make_shared<FontDocument>();
    }
    *snapshot_ = document;
    return snapshot_;
}

std::optional<std::string> RecoveryScheduler::CollectWrite() {
    if (!writing_.valid()) {
        return std::nullopt;
    }
    // get also makes writing_ invalid, which is what allows the next write to start.
    std::optional<std::string> failure = writing_.get();
    if (failure) {
        pending_ = true;
    }
    return failure;
}

void RecoveryScheduler::FinishWrite() {
    const std::optional<std::string> failure = CollectWrite();
    Report(failure);
    if (failure) {
        ScheduleAfter(timing_.afterFailure);
    } else if (pending_) {
        // Changes made while the copy was written are written in their turn.
        ScheduleAfter(timing_.afterChange);
    }
}

void RecoveryScheduler::Report(const std::optional<std::string>& failure) {
    if (!failure) {
        failureShown_ = false;
        return;
    }
    if (!failureShown_) {
        failureShown_ = true;
        messages_.ShowMessage(*failure, ApplicationTitle().toStdString());
    }
}

} // namespace zarnik::ui
