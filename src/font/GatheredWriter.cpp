/*
 * Queues pointers to the caller's bytes and hands them to writev whenever the batch reaches its
 * byte limit or its limit of pieces. Add cuts a piece that does not fit, and Finish sends the
 * remainder. After a failed write the batch stays queued although part of it may have reached the
 * file, so the writer is not to be used further.
 */
#include "GatheredWriter.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace zarnik {

// At least 1, as a limit of 0 would give Add empty pieces for ever.
GatheredWriter::GatheredWriter(int fd, std::size_t batchBytes)
    : fd_(fd), batchBytes_(std::max<std::size_t>(batchBytes, 1)) {}

bool GatheredWriter::Add(const void* bytes, std::size_t size) {
    const auto* next = static_cast<const std::uint8_t*>(bytes);
    while (size > 0) {
        // With a limit of 10 and 8 bytes queued, a piece of 5 is cut into 2 and 3.
        const std::size_t piece = std::min(size, batchBytes_ - batchSize_);
        batch_.push_back({const_cast<std::uint8_t*>(next), piece});
        batchSize_ += piece;
        next += piece;
        size -= piece;
        if ((batchSize_ == batchBytes_ || batch_.size() == IOV_MAX) && !WriteBatch()) {
            return false;
        }
    }
    return true;
}

bool GatheredWriter::Finish() {
    return batch_.empty() || WriteBatch();
}

bool GatheredWriter::WriteBatch() {
    iovec* pending = batch_.data();
    int count = static_cast<int>(batch_.size());
    while (count > 0) {
        const ssize_t done = ::writev(fd_, pending, count);
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (done == 0) {
            // writev sets no errno when it returns 0, yet callers are promised one.
            errno = EIO;
            return false;
        }
        // A short write: go on from the first byte not written.
        auto left = static_cast<std::size_t>(done);
        // With pieces of 16 and 40 bytes and 30 written, the first is dropped and the second goes
        // on at its byte 14 with 26 left.
        while (count > 0 && left >= pending->iov_len) {
            left -= pending->iov_len;
            ++pending;
            --count;
        }
        if (count > 0) {
            pending->iov_base = static_cast<std::uint8_t*>(pending->iov_base) + left;
            pending->iov_len -= left;
        }
    }
    // Only a hint: a file system that cannot start write-back early still gets the final fsync.
    ::sync_file_range(fd_, written_, static_cast<off_t>(batchSize_), SYNC_FILE_RANGE_WRITE);
    written_ += static_cast<off_t>(batchSize_);
    batch_.clear();
    batchSize_ = 0;
    return true;
}

} // namespace zarnik
