#pragma once

// The memory figures of the benchmark programs' own process, from /proc/self.

#include <fstream>
#include <stdexcept>
#include <string>

namespace zarnik::bench {

// A field of /proc/self/status in kilobytes, such as "VmHWM" or "VmRSS".
inline long StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":")) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

// Starts the peak (VmHWM) again from the pages resident now.
inline void ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    if (!clear.flush()) {
        throw std::runtime_error("cannot reset the peak through /proc/self/clear_refs");
    }
}

} // namespace zarnik::bench
