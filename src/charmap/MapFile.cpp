/*
 * Reads an @FILE whole into memory and gives either its text or a phrase worded to follow the
 * map's own text in ParseCharacterMap's message.
 */
#include "MapFile.hpp"

#include "CharacterMap.hpp"
#include "RegularFile.hpp"

#include <cstring>

namespace zarnik::charmap {

MapFileText ReadMapFile(const std::string& path) {
    const OpenedFile opened = OpenRegularFileForReading(path);
    if (opened.outcome.code == FileOutcomeCode::NotRegularFile) {
        return {std::nullopt, "is not a regular file"};
    }
    if (!opened.stream) {
        return {std::nullopt,
                std::string("cannot be read: ") + std::strerror(opened.outcome.error)};
    }
    // Asks for one byte more than allowed, so that a file too large shows itself: 65536 bytes
    // pass, 65537 do not.
    std::string text(LargestMapFile + 1, '\0');
    const std::size_t read = std::fread(text.data(), 1, text.size(), opened.stream.get());
    if (std::ferror(opened.stream.get()) != 0) {
        return {std::nullopt, "cannot be read"};
    }
    if (read > LargestMapFile) {
        return {std::nullopt, "is larger than " + std::to_string(LargestMapFile / 1024) + " KiB"};
    }
    text.resize(read);
    return {std::move(text), {}};
}

} // namespace zarnik::charmap
