#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace zarnik::ui {

// Turns SIGTERM, SIGINT and SIGHUP into a call of onSignal on the event loop's thread, where the
// window can do what a signal handler must not. One at a time in a program; the signals' former
// handling comes back when it is destroyed.
class TerminationSignals final : public QObject {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void Receive();

    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace zarnik::ui
