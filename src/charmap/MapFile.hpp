#pragma once

#include <optional>
#include <string>

namespace zarnik::charmap {

// The text of an @FILE map, or why it could not be read: only a regular file of at most
// LargestMapFile bytes is read.
struct MapFileText {
    std::optional<std::string> text;
    std::string problem;
};

MapFileText ReadMapFile(const std::string& path);

} // namespace zarnik::charmap
