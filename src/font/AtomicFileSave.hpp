#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>

namespace zarnik {

struct AtomicSaveResult {
    enum class Outcome { Saved, OpenFailed, WriteFailed };
    Outcome outcome = Outcome::OpenFailed;
    int error = 0; // errno of the step that failed
};

// Writes a file so that the one already there is never destroyed: the contents go to a
// temporary file beside the target, which is flushed to disk and then renamed over it.
// A symbolic link is followed and the file it points to replaced; the target's permission bits
// are kept. writeContents returns false when any of its writes failed. On every failure the
// temporary file is removed and the target is left exactly as it was.
AtomicSaveResult SaveFileAtomically(const std::filesystem::path& target,
                                    const std::function<bool(std::FILE*)>& writeContents);

} // namespace zarnik
