#include "RecoveryClaim.hpp"

#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnik::ui {

namespace {

bool SameFile(int fd, const std::filesystem::path& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

std::optional<RecoveryClaim> RecoveryClaim::Take(const std::filesystem::path& claimFile) {
    // The editor that held the claim before may have removed its file meanwhile: a lock on a file
    // no longer under the name is no claim, so the name is opened again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd =
            ::open(claimFile.c_str(),
                   O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0) {
            return std::nullopt;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
            ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (SameFile(fd, claimFile)) {
            return RecoveryClaim(claimFile, fd);
        }
        ::close(fd);
    }
    return std::nullopt;
}

RecoveryClaim::~RecoveryClaim() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

RecoveryClaim::RecoveryClaim(RecoveryClaim&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

RecoveryClaim& RecoveryClaim::operator=(RecoveryClaim&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool RecoveryClaim::StillHeld() const {
    return fd_ >= 0 && SameFile(fd_, path_);
}

void RecoveryClaim::ReleaseAndRemove() {
    if (fd_ < 0) {
        return;
    }
    // Removed while still locked, so that no other editor can lock it between the two steps.
    if (SameFile(fd_, path_)) {
        ::unlink(path_.c_str());
    }
    ::close(fd_);
    fd_ = -1;
}

} // namespace zarnik::ui
