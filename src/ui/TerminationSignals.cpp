#include "TerminationSignals.hpp"

#include <array>
#include <csignal>
#include <stdexcept>

#include <sys/socket.h>
#include <unistd.h>

namespace zarnik::ui {

namespace {

constexpr std::array<int, 3> HandledSignals{SIGTERM, SIGINT, SIGHUP};

// The two ends of the socket pair: the handler writes into [0], the event loop reads [1].
std::array<int, 2> signalSockets{-1, -1};
std::array<struct sigaction, HandledSignals.size()> formerActions{};

extern "C" void ForwardSignal(int signalNumber) {
    const char number = static_cast<char>(signalNumber);
    // Nothing can be done in a signal handler about a full socket: a signal is already waiting.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &number, 1);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets.data()) != 0) {
        throw std::runtime_error("no socket pair for the termination signals");
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalSockets[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::Receive);
    struct sigaction action {};
    action.sa_handler = ForwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < HandledSignals.size(); ++i) {
        sigaction(HandledSignals[i], &action, &formerActions[i]);
    }
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < HandledSignals.size(); ++i) {
        sigaction(HandledSignals[i], &formerActions[i], nullptr);
    }
    notifier_.reset();
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets = {-1, -1};
}

void TerminationSignals::Receive() {
    char number = 0;
    if (::read(signalSockets[1], &number, 1) == 1) {
        onSignal_();
    }
}

} // namespace zarnik::ui
