/*
 * Redraws one line of standard error in place: the constructor shows the empty bar, Advance moves
 * it on and the destructor wipes it.
 */
#include "ProgressBar.hpp"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace zarnik::cli {

namespace {

constexpr int BarWidth = 30;
// Back to the start of the line and clear it.
constexpr const char* EraseLine = "\r\033[K";

} // namespace

ProgressBar::ProgressBar(std::string label, int steps)
    : label_(std::move(label)), steps_(steps), shown_(::isatty(STDERR_FILENO) == 1 && steps > 0) {
    Draw();
}

ProgressBar::~ProgressBar() {
    if (shown_) {
        std::fputs(EraseLine, stderr);
        std::fflush(stderr);
    }
}

void ProgressBar::Advance() {
    // Held at steps_, since a larger filled would make the count of blanks in Draw negative.
    done_ = std::min(done_ + 1, steps_);
    Draw();
}

void ProgressBar::Draw() const {
    if (!shown_) {
        return;
    }
    // Rounds down: 5 of 12 steps fill 150 / 12 = 12 cells. steps_ is above zero whenever shown_ is
    // true.
    const int filled = done_ * BarWidth / steps_;
    std::fprintf(stderr, "%s%s [%s%s] %d/%d", EraseLine, label_.c_str(),
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(BarWidth - filled), ' ').c_str(), done_,
                 steps_);
    std::fflush(stderr);
}

} // namespace zarnik::cli
