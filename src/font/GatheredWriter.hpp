#pragma once

#include <cstddef>
#include <sys/uio.h>
#include <vector>

namespace zarnik {

// Writes many pieces to a file descriptor in a few large writev calls, and asks the kernel to
// start writing each batch back to disk once it is written, so that a final fsync finds little
// left to wait for. The pieces must stay in place until Finish.
class GatheredWriter {
public:
    // Bytes a batch holds at most: enough to keep the disk busy, small enough to start early.
    static constexpr std::size_t DefaultBatchBytes = std::size_t{8} << 20;

    explicit GatheredWriter(int fd, std::size_t batchBytes = DefaultBatchBytes);

    // False, with errno set, as soon as a write failed.
    bool Add(const void* bytes, std::size_t size);
    // Writes what is still queued.
    bool Finish();

private:
    bool WriteBatch();

    int fd_;
    std::size_t batchBytes_;
    std::vector<iovec> batch_;
    std::size_t batchSize_ = 0;
    // Where the next batch lands in the file.
    off_t written_ = 0;
};

} // namespace zarnik
