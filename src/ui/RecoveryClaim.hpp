#pragma once

#include <filesystem>
#include <optional>

namespace zarnik::ui {

// A running editor's claim on one recovery copy: an exclusive flock on the copy's claim file.
// The system lifts it when the editor ends, however it ends, so a claim never outlives its
// editor and a long-running editor never loses one to age. A claim file that is a link is never
// opened.
class RecoveryClaim {
public:
    // Nothing when another editor holds the claim, or the claim file cannot be made.
    static std::optional<RecoveryClaim> Take(const std::filesystem::path& claimFile);
    ~RecoveryClaim();
    RecoveryClaim(RecoveryClaim&& other) noexcept;
    RecoveryClaim& operator=(RecoveryClaim&& other) noexcept;

    // False when the claim file was removed or replaced since, so that another editor may hold a
    // claim on the same copy now.
    bool StillHeld() const;
    // Releases the claim and removes its file, when it is still this claim's.
    void ReleaseAndRemove();

private:
    RecoveryClaim(std::filesystem::path claimFile, int fd) : path_(std::move(claimFile)), fd_(fd) {}

    std::filesystem::path path_;
    int fd_;
};

} // namespace zarnik::ui
