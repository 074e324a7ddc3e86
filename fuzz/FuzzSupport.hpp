#pragma once

#include "FontDocument.hpp"
#include "RegularFile.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace zarnik::fuzz {

// A broken invariant: libFuzzer keeps the input that caused it.
inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The input as a file opened for reading; null for the empty input, which a memory stream
// cannot hold (the empty file has unit tests of its own).
inline FileStream MemoryFile(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return nullptr;
    }
    FileStream stream(::fmemopen(const_cast<std::uint8_t*>(data), size, "rb"));
    Require(stream != nullptr);
    return stream;
}

} // namespace zarnik::fuzz
