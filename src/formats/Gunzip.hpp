#pragma once

#include "ReadOutcome.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zarnik::formats {

inline bool IsGzip(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

struct Gunzipped {
    ReadOutcome outcome;
    std::vector<std::uint8_t> bytes;
};

// The contents of one gzip stream, at most limit bytes of them. A stream that stops before its
// end (GzipNotEnded), a damaged one (GzipDamaged) or one that holds more (GzipTooLarge) gives
// no bytes.
Gunzipped Gunzip(std::span<const std::uint8_t> compressed, std::size_t limit);

} // namespace zarnik::formats
