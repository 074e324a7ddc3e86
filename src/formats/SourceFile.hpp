#pragma once

#include "ReadOutcome.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zarnik::formats {

struct SourceBytes {
    ReadOutcome outcome;
    std::vector<std::uint8_t> bytes;
};

// The whole of a regular file of at most MaxInputBytes.
SourceBytes ReadSourceFile(const std::filesystem::path& path);

} // namespace zarnik::formats
