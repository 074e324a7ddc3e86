#include "RecoveryScheduler.hpp"

#include "EditorApplication.hpp"

#include <QUuid>

namespace zarnik::ui {

namespace {

QString NewCopyId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::optional<std::string> WriteCopy(const RecoveryStore& store, const QString& id,
                                     const FontDocument& document, const QString& originalPath) {
    if (!document.HasHeader()) {
        return std::nullopt;
    }
    const std::optional<std::string> failure =
        store.Write(id, document, originalPath, QDateTime::currentDateTimeUtc());
    if (!failure) {
        return std::nullopt;
    }
    return "Не удалось сохранить копию несохранённых изменений: " + *failure;
}

} // namespace

RecoveryScheduler::RecoveryScheduler(RecoveryStore store, std::function<RecoverySource()> source,
                                     MessageSink& messages, std::chrono::milliseconds delay)
    : store_(std::move(store)), source_(std::move(source)), messages_(messages), id_(NewCopyId()) {
    timer_.setSingleShot(true);
    timer_.setInterval(delay);
    connect(&timer_, &QTimer::timeout, this, &RecoveryScheduler::StartWrite);
}

RecoveryScheduler::~RecoveryScheduler() {
    WaitForWrite();
}

void RecoveryScheduler::Changed() {
    unsaved_ = true;
    pending_ = true;
    // Not restarted by later changes, so that a run of changes cannot put the copy off.
    if (!timer_.isActive() && !writing_.valid()) {
        timer_.start();
    }
}

void RecoveryScheduler::Saved() {
    WaitForWrite();
    timer_.stop();
    unsaved_ = false;
    pending_ = false;
    snapshot_.reset();
    if (!store_.Delete(id_)) {
        Report("Не удалось удалить копию несохранённых изменений " + id_.toStdString() + " из " +
               store_.Folder().toStdString());
    }
    claim_.reset();
}

void RecoveryScheduler::WriteNow() {
    WaitForWrite();
    timer_.stop();
    if (!pending_) {
        return;
    }
    pending_ = false;
    ClaimCopy();
    const RecoverySource source = source_();
    Report(WriteCopy(store_, id_, source.document, source.originalPath));
}

void RecoveryScheduler::StartNewDocument() {
    WriteNow();
    // The copy of the document that goes is left for the next start to offer.
    claim_.reset();
    id_ = NewCopyId();
    unsaved_ = false;
    snapshot_.reset();
}

void RecoveryScheduler::Adopt(const QString& id) {
    WriteNow();
    claim_.reset();
    id_ = id;
    unsaved_ = true;
    ClaimCopy();
}

void RecoveryScheduler::ClaimCopy() {
    if (!claim_) {
        claim_ = store_.Claim(id_);
    }
}

void RecoveryScheduler::WaitForWrite() {
    if (writing_.valid()) {
        FinishWrite();
    }
}

void RecoveryScheduler::StartWrite() {
    if (!pending_ || writing_.valid()) {
        return;
    }
    pending_ = false;
    ClaimCopy();
    const RecoverySource source = source_();
    writing_ = std::async(std::launch::async, [this, store = store_, id = id_,
                                               snapshot = TakeSnapshot(source.document),
                                               originalPath = source.originalPath] {
        std::optional<std::string> failure = WriteCopy(store, id, *snapshot, originalPath);
        QMetaObject::invokeMethod(this, &RecoveryScheduler::WaitForWrite, Qt::QueuedConnection);
        return failure;
    });
}

std::shared_ptr<const FontDocument> RecoveryScheduler::TakeSnapshot(const FontDocument& document) {
    // Filled again only when no write shares it.
    if (!snapshot_ || snapshot_.use_count() > 1) {
        snapshot_ = std::make_shared<FontDocument>();
    }
    *snapshot_ = document;
    return snapshot_;
}

void RecoveryScheduler::FinishWrite() {
    Report(writing_.get());
    // Changes made while the copy was written are written in their turn.
    if (pending_ && !timer_.isActive()) {
        timer_.start();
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
