#pragma once

#include <cstddef>
#include <cstdint>

namespace zarnik {

// Reads size bytes at file offset `offset` of the open file fd, however many calls it takes.
// Returns 0, or the system's error; EIO when the file ends first.
int ReadFileAt(int fd, std::uint8_t* bytes, std::size_t size, std::int64_t offset);

// Below this a read is not split.
inline constexpr std::size_t ReadInPartsFromBytes = std::size_t{16} << 20;

// Reads the bytes from file offset `from` up to `to` of the open file fd into block[from] up to
// block[to], in a few parts at once on threads of their own, so that the kernel's work for a
// large read (providing fresh memory and copying from the page cache) is shared between cores.
// Parts start at multiples of 2 MiB, so that each thread fills huge pages of its own. Returns 0,
// or the system's error of the first part that failed; EIO when the file ended early.
int ReadInParts(int fd, std::uint8_t* block, std::size_t from, std::size_t to);

} // namespace zarnik
