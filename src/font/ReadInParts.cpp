/*
 * Fills a block from a file at matching offsets, with several threads when the range is large.
 * ReadInParts cuts the range into parts, reads part 0 on the calling thread and the others on
 * threads of their own, and each part goes through ReadFileAt, which repeats pread until its bytes
 * are complete. The parts share the descriptor without locking, because pread leaves its file
 * position alone.
 */
#include "ReadInParts.hpp"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zarnik {

namespace {

constexpr std::size_t PartAlignment = std::size_t{2} << 20;
constexpr unsigned MostParts = 4;

int ReadRange(int fd, std::uint8_t* block, std::size_t from, std::size_t to) {
    return ReadFileAt(fd, block + from, to - from, static_cast<std::int64_t>(from));
}

} // namespace

int ReadFileAt(int fd, std::uint8_t* bytes, std::size_t size, std::int64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, bytes + done, size - done,
                                    static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // The file ended before the range did; without this return the loop would never finish.
        if (got == 0) {
            return EIO;
        }
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

int ReadInParts(int fd, std::uint8_t* block, std::size_t from, std::size_t to) {
    if (to <= from) {
        return 0;
    }
    const std::size_t size = to - from;
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1U);
    const unsigned parts = size < ReadInPartsFromBytes ? 1 : std::min(MostParts, cores);
    // Rounded up to whole 2 MiB steps: 20 MiB in 4 parts gives 5, rounded to 6, so from offset 0
    // the bounds are 0, 6, 12, 18 and 20 MiB.
    const std::size_t partSize = (size / parts + PartAlignment - 1) / PartAlignment * PartAlignment;
    // Part k runs from bound(k) to bound(k + 1); the last one ends at `to` whatever the rounding.
    const auto bound = [&](unsigned k) {
        return k == parts ? to : std::clamp(std::size_t{k} * partSize, from, to);
    };

    // One slot for each part, sized before any thread starts, so that threads write to different
    // elements of a vector that does not move.
    std::vector<int> errors(parts, 0);
    std::vector<unsigned> partsReadHere{0};
    {
        std::vector<std::jthread> readers;
        for (unsigned part = 1; part < parts; ++part) {
            try {
                // The bounds are worked out here and copied into the thread, as is the part
                // number, which the loop goes on changing.
                readers.emplace_back(
                    [&errors, fd, block, part, start = bound(part), end = bound(part + 1)] {
                        errors[part] = ReadRange(fd, block, start, end);
                    });
            } catch (const std::system_error&) {
                // No thread to be had: the part is read here.
                partsReadHere.push_back(part);
            }
        }
        for (const unsigned part : partsReadHere) {
            errors[part] = ReadRange(fd, block, bound(part), bound(part + 1));
        }
    }
    // The readers have been joined by the end of the block above, so every slot is final.
    const auto failed = std::find_if(errors.begin(), errors.end(), [](int e) { return e != 0; });
    return failed == errors.end() ? 0 : *failed;
}

} // namespace zarnik
