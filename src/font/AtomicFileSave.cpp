#include "AtomicFileSave.hpp"

#include "TemporarySaveFile.hpp"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnik {

namespace {

// As many as the system follows in one path.
constexpr int MaxSymlinkHops = 40;

// The file the path names after following symbolic links; ELOOP when they do not end.
std::filesystem::path FollowSymlinks(std::filesystem::path path, int& error) {
    std::error_code failure;
    for (int hop = 0; std::filesystem::is_symlink(path, failure); ++hop) {
        if (hop == MaxSymlinkHops) {
            error = ELOOP;
            return path;
        }
        const std::filesystem::path link = std::filesystem::read_symlink(path, failure);
        if (failure) {
            error = failure.value();
            return path;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    error = 0;
    return path;
}

void SyncFolderOf(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Gives the new file the old one's owner and group as far as the process may: root may set
// both, an owner only a group it belongs to. What it may not set stays the process's own.
void KeepOwner(int fd, const struct stat& existing) {
    struct stat created {};
    if (::fstat(fd, &created) != 0 ||
        (created.st_uid == existing.st_uid && created.st_gid == existing.st_gid)) {
        return;
    }
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
        [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    }
}

FileOutcome CannotOpen(int error) {
    return FileOutcome::SystemError(FileOutcomeCode::CannotOpen, error);
}

FileOutcome WriteFailed(int error) {
    return FileOutcome::SystemError(FileOutcomeCode::WriteFailed, error);
}

} // namespace

FileOutcome SaveFileAtomicallyThroughDescriptor(const std::filesystem::path& requested,
                                                const std::function<bool(int)>& writeContents,
                                                TargetLinks links) {
    int linkError = 0;
    const std::filesystem::path target =
        links == TargetLinks::Follow ? FollowSymlinks(requested, linkError) : requested;
    if (linkError != 0) {
        return CannotOpen(linkError);
    }

    struct stat existing {};
    bool exists = ::lstat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        return CannotOpen(errno);
    }
    // A link to be replaced is no file to keep the permissions of.
    if (exists && S_ISLNK(existing.st_mode)) {
        exists = false;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        return FileOutcome::NotRegular(FileTypeOfMode(existing.st_mode));
    }
    // A file the user may not write stays protected, as it would be against a direct overwrite.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        return CannotOpen(errno);
    }

    TemporarySaveFile temporary;
    const int fd = temporary.CreateBeside(target);
    if (fd < 0) {
        return CannotOpen(errno);
    }
    if (exists) {
        KeepOwner(fd, existing);
        // After the owner, which may clear the set-user-ID and set-group-ID bits.
        if (::fchmod(fd, existing.st_mode & 07777) != 0) {
            const int error = errno;
            ::close(fd);
            return WriteFailed(error);
        }
    }

    errno = 0;
    const bool written = writeContents(fd) && ::fsync(fd) == 0;
    const int writeError = errno != 0 ? errno : EIO;
    const bool closed = ::close(fd) == 0;
    if (!written) {
        return WriteFailed(writeError);
    }
    if (!closed) {
        return WriteFailed(errno != 0 ? errno : EIO);
    }
    if (const int error = temporary.RenameOver(target); error != 0) {
        return WriteFailed(error);
    }
    SyncFolderOf(target);
    return {};
}

FileOutcome SaveFileAtomically(const std::filesystem::path& target,
                               const std::function<bool(std::FILE*)>& writeContents,
                               TargetLinks links) {
    return SaveFileAtomicallyThroughDescriptor(
        target,
        [&writeContents](int fd) {
            // A stream of its own descriptor, so that closing it leaves fd to the final fsync.
            const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            std::FILE* stream = copy < 0 ? nullptr : ::fdopen(copy, "wb");
            if (stream == nullptr) {
                const int error = errno;
                if (copy >= 0) {
                    ::close(copy);
                }
                errno = error;
                return false;
            }
            const bool written = writeContents(stream) && std::fflush(stream) == 0;
            const int error = errno;
            const bool closed = std::fclose(stream) == 0;
            if (!written) {
                errno = error;
            }
            return written && closed;
        },
        links);
}

FileOutcome SaveBytesAtomically(const std::filesystem::path& target, std::string_view bytes,
                                TargetLinks links) {
    return SaveFileAtomically(
        target,
        [bytes](std::FILE* stream) {
            return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
        },
        links);
}

} // namespace zarnik
