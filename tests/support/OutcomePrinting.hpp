#pragma once

#include "FileOutcome.hpp"

#include <ostream>

namespace zarnik {

// How a failed expectation shows an outcome: its code and the details that are set.
inline void PrintTo(const FileOutcome& outcome, std::ostream* out) {
    *out << "{code " << static_cast<int>(outcome.code);
    if (outcome.error != 0) {
        *out << ", errno " << outcome.error;
    }
    if (outcome.fileType != FileType::Regular) {
        *out << ", file type " << static_cast<int>(outcome.fileType);
    }
    if (outcome.symbolNumber != 0) {
        *out << ", glyph " << outcome.symbolNumber;
    }
    if (outcome.value != 0) {
        *out << ", value " << outcome.value;
    }
    *out << "}";
}

} // namespace zarnik
