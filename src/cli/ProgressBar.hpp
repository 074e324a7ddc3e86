#pragma once

#include <string>

namespace zarnik::cli {

// A bar on standard error that follows work of many steps. It is drawn only when standard error
// is a terminal, so that logs and pipes get nothing of it, and is erased when the work ends.
class ProgressBar {
public:
    ProgressBar(std::string label, int steps);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Advance();

private:
    void Draw() const;

    std::string label_;
    int steps_;
    int done_ = 0;
    bool shown_;
};

} // namespace zarnik::cli
