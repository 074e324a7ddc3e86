/*
 * Opens a path as a stdio stream only if it is a regular file, and otherwise returns an outcome
 * that says why not. The type is taken from the path, then again from the descriptor, which can no
 * longer be swapped for another file. From open until fdopen succeeds the descriptor is a bare
 * number, so each early return in between closes it by hand.
 */
#include "RegularFile.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnik {

FileType FileTypeOfMode(unsigned mode) {
    switch (mode & S_IFMT) {
    case S_IFREG:
        return FileType::Regular;
    case S_IFDIR:
        return FileType::Directory;
    case S_IFIFO:
        return FileType::Fifo;
    case S_IFSOCK:
        return FileType::Socket;
    case S_IFCHR:
        return FileType::CharacterDevice;
    case S_IFBLK:
        return FileType::BlockDevice;
    case S_IFLNK:
        return FileType::SymbolicLink;
    default:
        return FileType::Other;
    }
}

namespace {

OpenedFile Failed(FileOutcome outcome) {
    return {nullptr, outcome};
}

} // namespace

OpenedFile OpenRegularFileForReading(const std::filesystem::path& path, NamedLinks links) {
    const bool follow = links == NamedLinks::Follow;
    struct stat named {};
    // lstat describes the link itself, so with Refuse a symbolic link already fails the check for
    // a regular file below.
    if ((follow ? ::stat(path.c_str(), &named) : ::lstat(path.c_str(), &named)) != 0) {
        return Failed(FileOutcome::SystemError(FileOutcomeCode::CannotOpen, errno));
    }
    if (!S_ISREG(named.st_mode)) {
        return Failed(FileOutcome::NotRegular(FileTypeOfMode(named.st_mode)));
    }
    // Non-blocking, so that a FIFO put in the file's place meanwhile cannot hang the open.
    const int fd = ::open(path.c_str(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    // With O_NOFOLLOW this error can mean that a link took the file's place after the lstat. When
    // links are followed it means too many of them, and is reported as a system error.
    if (fd < 0 && !follow && errno == ELOOP) {
        return Failed(FileOutcome::NotRegular(FileType::SymbolicLink));
    }
    if (fd < 0) {
        return Failed(FileOutcome::SystemError(FileOutcomeCode::CannotOpen, errno));
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        // Kept before close, which may change errno.
        const int error = errno;
        ::close(fd);
        return Failed(FileOutcome::SystemError(FileOutcomeCode::CannotOpen, error));
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Failed(FileOutcome::NotRegular(FileTypeOfMode(opened.st_mode)));
    }
    // Non-blocking mode was wanted for the open alone. If the flags cannot be read, the file is
    // still used as it is.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    // From here the stream owns the descriptor and fclose closes it; only when fdopen fails is it
    // still to be closed here.
    FileStream stream{::fdopen(fd, "rb")};
    if (!stream) {
        const int error = errno;
        ::close(fd);
        return Failed(FileOutcome::SystemError(FileOutcomeCode::CannotOpen, error));
    }
    return {std::move(stream), {}};
}

} // namespace zarnik
