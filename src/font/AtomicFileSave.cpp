#include "AtomicFileSave.hpp"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnik {

namespace {

using Outcome = AtomicSaveResult::Outcome;

constexpr int MaxSymlinkHops = 40;

std::filesystem::path FollowSymlinks(std::filesystem::path path) {
    std::error_code error;
    for (int hop = 0; hop < MaxSymlinkHops && std::filesystem::is_symlink(path, error); ++hop) {
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error) {
            break;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

std::string RandomSuffix() {
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Alphabet - 2);
    std::string suffix(8, ' ');
    for (char& c : suffix) {
        c = Alphabet[pick(generator)];
    }
    return suffix;
}

// Created with O_EXCL under the process umask, like a new file of an ordinary save.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".";
        name.append(target.filename().string()).append(".").append(RandomSuffix()).append(".tmp");
        created = folder / name;
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

void SyncFolderOf(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

AtomicSaveResult SaveFileAtomically(const std::filesystem::path& requested,
                                    const std::function<bool(std::FILE*)>& writeContents) {
    const std::filesystem::path target = FollowSymlinks(requested);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        return {Outcome::OpenFailed, EISDIR};
    }
    // A file the user may not write stays protected, as it would be against a direct overwrite.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        return {Outcome::OpenFailed, errno};
    }

    std::filesystem::path temporary;
    const int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) {
        return {Outcome::OpenFailed, errno};
    }
    const auto fail = [&temporary](int error) {
        ::unlink(temporary.c_str());
        return AtomicSaveResult{Outcome::WriteFailed, error};
    };
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }

    errno = 0;
    const bool written = writeContents(stream) && std::fflush(stream) == 0 &&
                         ::fsync(::fileno(stream)) == 0;
    const int writeError = errno != 0 ? errno : EIO;
    const bool closed = std::fclose(stream) == 0;
    if (!written) {
        return fail(writeError);
    }
    if (!closed) {
        return fail(errno != 0 ? errno : EIO);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail(errno);
    }
    SyncFolderOf(target);
    return {Outcome::Saved, 0};
}

} // namespace zarnik
