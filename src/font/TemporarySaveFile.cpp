#include "TemporarySaveFile.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <random>
#include <string>
#include <unistd.h>

namespace zarnik {

namespace {

constexpr std::array<int, 3> EndingSignals{SIGTERM, SIGINT, SIGHUP};
// Bytes of the target's name in the temporary file's name.
constexpr std::size_t TemporaryNameStem = 200;

// The names the signal handler removes. A handler may only read what is lock-free, so each
// slot is claimed and published through atomics and its name is a plain array.
struct Slot {
    std::atomic<bool> claimed{false};
    std::atomic<bool> published{false};
    char path[PATH_MAX]{};
};
std::array<Slot, 16> slots;

std::mutex installation;
int activeSaves = 0;
struct sigaction previousActions[NSIG];
bool installed[NSIG]{};
struct sigaction previousFileSizeAction;

void RemoveTemporariesAndEnd(int signal) {
    for (Slot& slot : slots) {
        if (slot.published.load()) {
            ::unlink(slot.path);
        }
    }
    // The signal stays blocked while this handler runs; once it returns, the action that was in
    // place before the save receives it.
    ::sigaction(signal, &previousActions[signal], nullptr);
    ::raise(signal);
}

void InstallHandlers() {
    struct sigaction handler {};
    handler.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&handler.sa_mask);
    for (int signal : EndingSignals) {
        ::sigaction(signal, nullptr, &previousActions[signal]);
        // A signal the process ignores or handles itself does not end it: the save goes on.
        installed[signal] = (previousActions[signal].sa_flags & SA_SIGINFO) == 0 &&
                            previousActions[signal].sa_handler == SIG_DFL;
        if (installed[signal]) {
            ::sigaction(signal, &handler, nullptr);
        }
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previousFileSizeAction);
}

void RestoreHandlers() {
    for (int signal : EndingSignals) {
        if (installed[signal]) {
            ::sigaction(signal, &previousActions[signal], nullptr);
            installed[signal] = false;
        }
    }
    ::sigaction(SIGXFSZ, &previousFileSizeAction, nullptr);
}

// Holds the ending signals back, so that a file is never created or renamed without the handler
// knowing its name.
class BlockedSignals {
public:
    BlockedSignals() {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int signal : EndingSignals) {
            sigaddset(&blocked, signal);
        }
        ::pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~BlockedSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;

private:
    sigset_t previous_;
};

std::string RandomSuffix() {
    static std::mutex guard;
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Alphabet - 2);
    std::string suffix(8, ' ');
    const std::lock_guard lock(guard);
    for (char& c : suffix) {
        c = Alphabet[pick(generator)];
    }
    return suffix;
}

int ClaimSlot() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        bool expected = false;
        if (slots[i].claimed.compare_exchange_strong(expected, true)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

TemporarySaveFile::TemporarySaveFile() {
    const std::lock_guard lock(installation);
    if (activeSaves++ == 0) {
        InstallHandlers();
    }
}

TemporarySaveFile::~TemporarySaveFile() {
    Remove();
    const std::lock_guard lock(installation);
    if (--activeSaves == 0) {
        RestoreHandlers();
    }
}

int TemporarySaveFile::CreateBeside(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const BlockedSignals blocked;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".";
        // Cut, so that the temporary name stays within the longest name a folder takes.
        name.append(target.filename().native().substr(0, TemporaryNameStem))
            .append(".")
            .append(RandomSuffix())
            .append(".tmp");
        const std::filesystem::path candidate = folder / name;
        if (candidate.native().size() >= PATH_MAX) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd >= 0) {
            path_ = candidate;
            slot_ = ClaimSlot();
            if (slot_ >= 0) {
                Slot& slot = slots[static_cast<std::size_t>(slot_)];
                std::strcpy(slot.path, path_.c_str());
                slot.published.store(true);
            }
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

int TemporarySaveFile::RenameOver(const std::filesystem::path& target) {
    const BlockedSignals blocked;
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        return errno;
    }
    path_.clear();
    Remove();
    return 0;
}

void TemporarySaveFile::Remove() {
    const BlockedSignals blocked;
    if (!path_.empty()) {
        ::unlink(path_.c_str());
        path_.clear();
    }
    if (slot_ >= 0) {
        Slot& slot = slots[static_cast<std::size_t>(slot_)];
        slot.published.store(false);
        slot.claimed.store(false);
        slot_ = -1;
    }
}

} // namespace zarnik
