#pragma once

#include "FileOutcome.hpp"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace zarnik {

struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using FileStream = std::unique_ptr<std::FILE, FileCloser>;

struct OpenedFile {
    // Null unless outcome is Done.
    FileStream stream;
    FileOutcome outcome;
};

// Whether a symbolic link given as the file to read is followed, or refused as no regular file.
enum class NamedLinks { Follow, Refuse };

// Opens a regular file for reading in binary mode. Anything else (a FIFO, a socket, a device, a
// folder) is refused at once without waiting for a writer or touching the device: the type is
// checked before opening, and again on the opened file in case the name changed in between.
OpenedFile OpenRegularFileForReading(const std::filesystem::path& path,
                                     NamedLinks links = NamedLinks::Follow);

} // namespace zarnik
