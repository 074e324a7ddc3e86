#pragma once

#include "FileOutcome.hpp"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

namespace zarnik {

// What a save does with a symbolic link in the target's place.
enum class TargetLinks {
    // The file the link points to is replaced.
    Follow,
    // The link itself is replaced by the new file, and what it points to is left alone.
    Replace,
};

// Writes a file so that the one already there is never destroyed: the contents go to a
// temporary file beside the target, which is flushed to disk and then renamed over it.
// A symbolic link is followed and the file it points to replaced (a link that loops is refused
// with ELOOP and left as it is), or replaced itself, as links says. Only a regular file is
// replaced; its permission bits are kept, and its owner and group where the process may set them.
// writeContents returns false when any of its writes failed. On every failure, and when the process
// is ended by SIGTERM, SIGINT or SIGHUP during the save, the temporary file is removed and the
// target is left exactly as it was. CannotOpen or NotRegularFile when the temporary file could not
// be made, WriteFailed after.
FileOutcome SaveFileAtomically(const std::filesystem::path& target,
                               const std::function<bool(std::FILE*)>& writeContents,
                               TargetLinks links = TargetLinks::Follow);

// The same for contents that are all in memory.
FileOutcome SaveBytesAtomically(const std::filesystem::path& target, std::string_view bytes,
                                TargetLinks links = TargetLinks::Follow);

// The same for contents written straight to the temporary file's descriptor, which
// writeContents must leave open; false with errno set when a write failed.
FileOutcome SaveFileAtomicallyThroughDescriptor(const std::filesystem::path& target,
                                                const std::function<bool(int)>& writeContents,
                                                TargetLinks links = TargetLinks::Follow);

} // namespace zarnik
